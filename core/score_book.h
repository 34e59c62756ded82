#pragma once
// The score book: the score file's lines held in memory as Shift-JIS bytes,
// twelve lines to a page record, plus the date index the edit dialog steps
// through.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text_arena.h"

namespace pinzo {

inline constexpr int kLinesPerPage = 12;
inline constexpr int kMemoLines = 8;
inline constexpr int kMaxPages = 5000;
inline constexpr int kMaxLines = kMaxPages * kLinesPerPage;
inline constexpr int kMaxPagesPerDay = 5;
inline constexpr std::size_t kNameBytes = 72;  // centre, event and memo lines

// True for the first byte of a Shift-JIS (CP932) double-byte character.
constexpr bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc); }

// Shortens text to at most n bytes without leaving half a double-byte
// character at the end. Character boundaries are found from the start of the
// text: many trail bytes (the second byte of 字, 0x9a) lie in the lead range.
std::string cutBytes(std::string_view text, std::size_t n);
// The same as a view of text, for a reader that builds its own string.
std::string_view cutView(std::string_view text, std::size_t n);

// "  7", " 95", "300"; wider numbers are written plainly.
std::string threeColumn(int value);

// A view of one page record's twelve lines.
class PageRecord {
public:
    explicit PageRecord(const std::string_view* lines) : lines_(lines) {}
    std::string_view keyLine() const { return lines_[0]; }
    std::string_view date() const { return lines_[0].substr(0, 8); }
    // 1..5, or 0 when the key line carries no page digit.
    int pageNumber() const;
    std::string_view centre() const { return lines_[1]; }
    std::string_view event() const { return lines_[2]; }
    std::string_view scoreLine() const { return lines_[3]; }
    std::string_view memo(int i) const { return lines_[4 + i]; }

private:
    const std::string_view* lines_;
};

// "yyyymmdd" plus one digit per known date. While a file is read the digit
// counts the pages seen for that date; the edit dialog adds dates it shows
// without data with the digit 0. A copy shares the entries until either
// index changes; entries() is valid until this index next changes.
class DateIndex {
public:
    void clear() {
        entries_.reset();
        sorted_ = true;
    }
    std::size_t size() const { return entries_ ? entries_->size() : 0; }
    const std::vector<std::string>& entries() const { return entries_ ? *entries_ : kNone; }
    void append(std::string entry);
    // All entries at once; sorted: the caller knows they are in text order.
    void assign(std::vector<std::string> entries, bool sorted) {
        entries_ = std::make_shared<std::vector<std::string>>(std::move(entries));
        sorted_ = sorted;
    }
    void set(std::size_t pos, std::string entry);
    // Adds an entry where the sort before a lookup would put it, so that the
    // next lookup need not sort the whole index again.
    void insert(std::string entry);
    // Removes the entry at pos; the order of the others is kept.
    void erase(std::size_t pos);
    // Sorts the index (text order is date order) and returns the position of
    // the last entry whose first eight characters equal date.
    std::optional<std::size_t> find(std::string_view date);

private:
    static const std::vector<std::string> kNone;
    // The entries only this index holds, with room for one more.
    std::vector<std::string>& own();
    std::shared_ptr<std::vector<std::string>> entries_;
    bool sorted_ = true;
};

struct NewPage {
    std::string date;  // "yyyymmdd"
    int pageNumber = 1;
    std::string centre;
    std::string event;
    std::string scoreLine;
    std::vector<std::string> memos;  // at most eight are kept
};

// A book's lines, read like a vector. A copy of the book shares them until
// either book changes them: the window keeps the book as it was read beside
// the one it edits. The table itself lives as long as its book; a pointer
// into it (a page's view) until the book next changes.
class LineTable {
public:
    using value_type = std::string_view;
    using size_type = std::size_t;
    using const_iterator = const std::string_view*;
    using iterator = const_iterator;

    LineTable() = default;
    LineTable(const LineTable&) = default;
    LineTable& operator=(const LineTable&) = default;
    LineTable(LineTable&& other) noexcept { *this = std::move(other); }
    LineTable& operator=(LineTable&& other) noexcept {
        rows_ = std::move(other.rows_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    const std::string_view* data() const { return data_; }
    const_iterator begin() const { return data_; }
    const_iterator end() const { return data_ + size_; }
    const std::string_view& operator[](std::size_t i) const { return data_[i]; }
    friend bool operator==(const LineTable& a, const LineTable& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    friend class ScoreBook;
    void assign(std::vector<std::string_view> lines);
    void clear();
    // The lines when no copy shares them, else null.
    std::vector<std::string_view>* unique() { return rows_ && rows_.use_count() == 1 ? rows_.get() : nullptr; }
    // The lines only this table holds, with room for room more; sync()
    // after changing them.
    std::vector<std::string_view>& own(std::size_t room);
    void sync() {
        data_ = rows_->data();
        size_ = rows_->size();
    }

    std::shared_ptr<std::vector<std::string_view>> rows_;
    // Copied out of rows_: every pass over the book reads them.
    const std::string_view* data_ = nullptr;
    std::size_t size_ = 0;
};

// The lines are views into the book's own text store: reading a book of
// 60,000 lines then costs no allocation per line, and neither does freeing it.
// A copy shares the store and the lines with the book it was made from.
class ScoreBook {
public:
    ScoreBook() = default;
    ScoreBook(const ScoreBook&) = default;
    ScoreBook& operator=(const ScoreBook&) = default;
    ScoreBook(ScoreBook&&) noexcept = default;
    ScoreBook& operator=(ScoreBook&&) noexcept = default;

    void clear();
    bool empty() const { return lines_.empty(); }
    int pageCount() const { return static_cast<int>(lines_.size() / kLinesPerPage); }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    bool isFull() const { return lines_.size() >= static_cast<std::size_t>(kMaxLines); }
    const LineTable& lines() const { return lines_; }
    PageRecord page(int r) const { return PageRecord(lines_.data() + static_cast<std::size_t>(r) * kLinesPerPage); }

    DateIndex& dateIndex() { return index_; }
    const DateIndex& dateIndex() const { return index_; }

    // Removes every page record of the date, wherever it lies in the book.
    // The date index is left to the caller. Returns the pages removed.
    int removeDay(std::string_view date);
    // Adds a page record at the end; refused (false) when the book is full.
    bool appendPage(const NewPage& page);
    // The same from texts held elsewhere.
    bool appendPage(std::string_view date, int pageNumber, std::string_view centre, std::string_view event,
                    std::string_view scoreLine, std::span<const std::string> memos);

    // Takes over lines, the store they point into and index, built by the
    // score file reader.
    void assign(std::vector<std::string_view> lines, TextArena text, DateIndex index);
    // The same from lines held elsewhere; they are copied into the book.
    void assign(const std::vector<std::string>& lines, DateIndex index);
    // The given page records of another book, their lines copied, with an
    // empty date index. The texts of the lines before stay in the store, so
    // views of them stay valid: the CSV import makes a book of one day for
    // each of thousands of days and keeps what the days became.
    void assignPages(const ScoreBook& from, std::span<const int> records);
    // Hands the store of texts over, emptying the book: views of its lines,
    // now and before, stay valid as long as the new owner keeps it.
    TextArena releaseStore();

private:
    // Removed lines stay in the store until the book is cleared or read
    // anew: a day's edit leaves a few hundred bytes behind.
    TextArena text_;
    LineTable lines_;
    DateIndex index_;
};

}  // namespace pinzo

namespace pinzo {

// Score lines: games as three-column numbers joined by ",", with one more
// "," after the ninth game when the page goes on on the next page.
enum class ScoreLineFault { None = 0, BadNumber = 6, BadSeparator = 7, BadShape = 8 };

ScoreLineFault checkScoreLine(std::string_view line);
inline int scoreGameCount(std::string_view line) { return static_cast<int>((line.size() + 1) / 4); }
inline bool scoreContinues(std::string_view line) { return line.size() == 36; }
// Three characters: blanks, then at least one digit up to the end; -1
// when they are something else.
inline int threeColumnValue(std::string_view cell) {
    std::size_t i = 0;
    while (i < cell.size() && cell[i] == ' ') ++i;
    if (i == cell.size()) return -1;
    int v = 0;
    for (; i < cell.size(); ++i) {
        if (cell[i] < '0' || cell[i] > '9') return -1;
        v = v * 10 + (cell[i] - '0');
    }
    return v;
}
// Game i counted from 0; -1 when its three characters are not a number.
// Inline: the list pass reads every game of the book.
inline int scoreGame(std::string_view line, int i) {
    const std::size_t at = static_cast<std::size_t>(i) * 4;
    if (i < 0 || at + 3 > line.size()) return -1;
    return threeColumnValue(line.substr(at, 3));
}

}  // namespace pinzo
