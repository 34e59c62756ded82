#pragma once
// Storage for many short texts that live as long as their owner: each text
// is copied into a large block and handed out as a view. Blocks never move,
// so views stay valid until clear(); nothing is freed one text at a time.
// Written bytes never change either, so a copy shares the blocks: it starts
// without free room, and what it keeps goes to blocks of its own.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace pinzo {

class TextArena {
public:
    TextArena() = default;
    TextArena(const TextArena& other) : blocks_(other.blocks_) {}
    TextArena& operator=(const TextArena& other) {
        if (this != &other) {
            blocks_ = other.blocks_;
            next_ = nullptr;
            free_ = 0;
        }
        return *this;
    }
    TextArena(TextArena&& other) noexcept { *this = std::move(other); }
    TextArena& operator=(TextArena&& other) noexcept {
        blocks_ = std::move(other.blocks_);
        next_ = std::exchange(other.next_, nullptr);
        free_ = std::exchange(other.free_, 0);
        other.blocks_.clear();
        return *this;
    }

    // The first block holds at least bytes, so a reader that knows the
    // file's size needs one allocation.
    void reserve(std::size_t bytes) {
        if (free_ < bytes) addBlock(bytes);
    }
    std::string_view keep(std::string_view text) {
        if (text.empty()) return {};
        if (free_ < text.size()) addBlock(std::max(text.size(), blocks_.empty() ? kFirstBlockBytes : kBlockBytes));
        char* at = next_;
        std::memcpy(at, text.data(), text.size());
        next_ += text.size();
        free_ -= text.size();
        return {at, text.size()};
    }
    void clear() {
        blocks_.clear();
        next_ = nullptr;
        free_ = 0;
    }

private:
    static constexpr std::size_t kBlockBytes = 64 * 1024;
    // A store that was not reserved starts small: the CSV import keeps a
    // book of one day for each of thousands of days.
    static constexpr std::size_t kFirstBlockBytes = 2 * 1024;
    void addBlock(std::size_t bytes) {
        blocks_.push_back(std::make_shared_for_overwrite<char[]>(bytes));
        next_ = blocks_.back().get();
        free_ = bytes;
    }
    std::vector<std::shared_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    std::size_t free_ = 0;
};

}  // namespace pinzo
