#pragma once
// Splits Shift-JIS text into lines the way the old program's C runtime read
// them in text mode: LF ends a line, a CR right before it is dropped, a
// Ctrl-Z ends the text, and a last line without LF still counts.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

namespace pinzo {

struct TextLine {
    // The line's bytes: all of them, or at least the splitter's head limit
    // for a longer line; enough for every check the readers make.
    std::string_view head;
    // The whole length of the line in bytes, without its line end.
    std::size_t length = 0;
    // Bytes of the input consumed up to and including this line's end.
    std::uint64_t end = 0;
};

// Return false from the callback to stop reading. The splitter takes any
// callable; this type is for callers that keep a sink in a variable.
using TextLineSink = std::function<bool(const TextLine&)>;

class LineSplitter {
public:
    // Lines longer than headLimit are delivered with only their first
    // headLimit bytes, so memory stays small whatever the input holds.
    explicit LineSplitter(std::size_t headLimit = 4096);

    // Feeds the next chunk; returns false once the sink stopped or a Ctrl-Z
    // ended the text (further input is then ignored). A template, so that a
    // reader's sink is called directly for each of its many lines.
    template <class Sink>
    bool feed(std::string_view chunk, Sink&& sink);
    // Delivers a last line that had no line feed.
    template <class Sink>
    void finish(Sink&& sink) {
        if (!stopped_ && carryLength_ > 0) emit(sink, TextLine{carry_, carryLength_, consumed_});
        carry_.clear();
        carryLength_ = 0;
        stopped_ = true;
    }
    // Bytes of a line that has begun but not yet ended.
    std::size_t pendingLength() const { return carryLength_; }

private:
    enum class Step { Line, Partial, Last, End };
    // Finds the next line of the chunk from pos on and moves pos past it;
    // Partial: the chunk ended inside a line, kept in the carry; Last: a
    // Ctrl-Z ended the text after this line; End: it ended without one.
    // eof: where the chunk's first Ctrl-Z lies (or its size), found once
    // for the chunk rather than once a line.
    Step next(std::string_view chunk, std::size_t& pos, std::size_t eof, TextLine& line);
    static std::size_t findEnd(std::string_view chunk);

    template <class Sink>
    bool emit(Sink& sink, const TextLine& line) {
        if (!sink(line)) stopped_ = true;
        return !stopped_;
    }

    std::size_t headLimit_;
    std::string carry_;  // head of a line that spans chunks
    std::size_t carryLength_ = 0;
    bool carryEndsWithCr_ = false;
    bool carryPending_ = false;  // the carry's line was delivered: clear it
    std::uint64_t consumed_ = 0;
    bool stopped_ = false;
};

template <class Sink>
bool LineSplitter::feed(std::string_view chunk, Sink&& sink) {
    if (stopped_) return false;
    std::size_t pos = 0;
    const std::size_t eof = findEnd(chunk);
    TextLine line;
    while (pos < chunk.size()) {
        if (carryLength_ == 0 && pos < eof) {
            // Nearly every line: whole inside the chunk and before any Ctrl-Z.
            const char* start = chunk.data() + pos;
            if (const void* lf = std::memchr(start, '\n', eof - pos)) {
                const auto n = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
                consumed_ += n + 1;
                pos += n + 1;
                const std::size_t len = n > 0 && start[n - 1] == '\r' ? n - 1 : n;
                if (!emit(sink, TextLine{{start, len}, len, consumed_})) return false;
                continue;
            }
        }
        switch (next(chunk, pos, eof, line)) {
            case Step::Partial:
                return true;
            case Step::End:
                stopped_ = true;
                return false;
            case Step::Last:
                emit(sink, line);
                carry_.clear();
                carryLength_ = 0;
                stopped_ = true;
                return false;
            case Step::Line:
                break;
        }
        const bool ok = emit(sink, line);
        if (carryPending_) {
            carry_.clear();
            carryLength_ = 0;
            carryPending_ = false;
        }
        if (!ok) return false;
    }
    return true;
}

// The text without its CR and LF bytes: a name must fit on one line of the
// files it is written to. Neither byte is ever part of a double-byte
// character, so the rest stays whole.
std::string withoutLineBreaks(std::string_view text);

// Convenience for text held in memory.
template <class Sink>
void splitTextLines(std::string_view text, Sink&& sink, std::size_t headLimit = 4096) {
    LineSplitter splitter(headLimit);
    if (splitter.feed(text, sink)) splitter.finish(sink);
}

}  // namespace pinzo
