/*
 * Keeps a book's lines as views into its TextArena, held in a LineTable and a DateIndex that
 * copies share until one of them changes. Each change first calls own(), which gives this object a
 * vector of its own, copying a shared one, with spare room; LineTable changes end with sync() so
 * the cached pointer and size follow the vector. removeDay compacts whole page records in place,
 * appendPage keeps new texts in the store, and DateIndex sorts only when find() needs it.
 */
#include "core/score_book.h"

#include <algorithm>

namespace pinzo {

// Example with lead byte 0x82: for the bytes "A", 0x82, 0x9a and n 2, the walk stops at i 1, the
// last byte, which is a lead byte, so only "A" is left; with n 3 the walk steps from 1 to 3 and
// all three bytes stay.
std::string_view cutView(std::string_view text, std::size_t n) {
    std::string_view s = text.substr(0, std::min(text.size(), n));
    if (n == 0 || s.size() < n) return s;
    std::size_t i = 0;
    while (i + 1 < s.size()) i += isLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
    // i == size - 1: the last byte starts a character of its own.
    if (i == s.size() - 1 && isLeadByte(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string cutBytes(std::string_view text, std::size_t n) { return std::string(cutView(text, n)); }

std::string threeColumn(int value) {
    std::string digits = std::to_string(value);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), ' ');
    return digits;
}

int PageRecord::pageNumber() const {
    const std::string_view key = lines_[0];
    if (key.size() < 9 || key[8] < '0' || key[8] > '9') return 0;
    return key[8] - '0';
}

const std::vector<std::string> DateIndex::kNone;

std::vector<std::string>& DateIndex::own() {
    // With no store yet, a new empty one is made. A shared store is copied with room for one more
    // entry, so the other index keeps its entries and its order. A store held alone is used as it
    // is.
    if (!entries_) {
        entries_ = std::make_shared<std::vector<std::string>>();
    } else if (entries_.use_count() > 1) {
        auto entries = std::make_shared<std::vector<std::string>>();
        entries->reserve(entries_->size() + 1);
        entries->assign(entries_->begin(), entries_->end());
        entries_ = std::move(entries);
    }
    return *entries_;
}

void DateIndex::append(std::string entry) {
    std::vector<std::string>& entries = own();
    // sorted_ stays true only while no entry is below the one before it; "202312311" appended
    // after "202401041" clears it.
    if (sorted_ && !entries.empty() && entry < entries.back()) sorted_ = false;
    entries.push_back(std::move(entry));
}

void DateIndex::set(std::size_t pos, std::string entry) {
    own().at(pos) = std::move(entry);
    sorted_ = false;
}

void DateIndex::insert(std::string entry) {
    std::vector<std::string>& entries = own();
    // An unsorted index is sorted by the next find anyway, so the entry simply goes at the end; in
    // a sorted one, upper_bound places it after any equal entries.
    if (!sorted_) {
        entries.push_back(std::move(entry));
        return;
    }
    entries.insert(std::upper_bound(entries.begin(), entries.end(), entry), std::move(entry));
}

void DateIndex::erase(std::size_t pos) {
    if (pos >= size()) return;
    std::vector<std::string>& entries = own();
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(pos));
}

std::optional<std::size_t> DateIndex::find(std::string_view date) {
    if (!sorted_) {
        std::vector<std::string>& entries = own();
        std::sort(entries.begin(), entries.end());
        sorted_ = true;
    }
    const std::vector<std::string>& entries = this->entries();
    // After the sort the last match is the last entry not above date + "\xff".
    std::string upper(date.substr(0, 8));
    upper.push_back('\xff');
    auto it = std::upper_bound(entries.begin(), entries.end(), upper, [](const std::string& a, const std::string& b) {
        return std::string_view(a) < std::string_view(b);
    });
    if (it == entries.begin()) return std::nullopt;
    --it;
    if (std::string_view(*it).substr(0, 8) != date.substr(0, 8)) return std::nullopt;
    return static_cast<std::size_t>(it - entries.begin());
}

namespace {

// Room for a day's pages: an edit removes a day and writes it anew.
constexpr std::size_t kDayLines = static_cast<std::size_t>(kMaxPagesPerDay) * kLinesPerPage;

}  // namespace

void LineTable::assign(std::vector<std::string_view> lines) {
    if (auto* rows = unique()) {
        *rows = std::move(lines);
    } else {
        rows_ = std::make_shared<std::vector<std::string_view>>(std::move(lines));
    }
    sync();
}

void LineTable::clear() {
    // A vector held alone is emptied and keeps its capacity; a shared one is only let go, and the
    // copy keeps its rows. rows_ may now be null, so sync() cannot be used here.
    if (auto* rows = unique()) {
        rows->clear();
    } else {
        rows_.reset();
    }
    data_ = nullptr;
    size_ = 0;
}

std::vector<std::string_view>& LineTable::own(std::size_t room) {
    // Null or shared rows are copied into a new vector with room for at least one day; for
    // example, 600 shared lines with room 12 reserve 660.
    if (!unique()) {
        auto rows = std::make_shared<std::vector<std::string_view>>();
        rows->reserve(size_ + std::max(room, kDayLines));
        rows->assign(begin(), end());
        rows_ = std::move(rows);
    }
    std::vector<std::string_view>& rows = *rows_;
    // A day of a few pages grows the lines once, not at each push.
    if (rows.capacity() - rows.size() < room)
        rows.reserve(std::max(rows.size() * 2, rows.size() + std::max(room, kDayLines)));
    return rows;
}

void ScoreBook::clear() {
    lines_.clear();
    text_.clear();
    index_.clear();
}

int ScoreBook::removeDay(std::string_view date) {
    const std::string_view key = date.substr(0, 8);
    const std::size_t count = lines_.size() - lines_.size() % kLinesPerPage;
    const auto ofDay = [key](std::string_view keyLine) { return keyLine.substr(0, 8) == key; };
    std::size_t first = 0;
    while (first < count && !ofDay(lines_[first])) first += kLinesPerPage;
    if (first == count) return 0;
    // Lines shared with a copy are made this book's own first, with room
    // for the day written anew.
    std::vector<std::string_view>& lines = lines_.own(0);
    int removed = 0;
    std::size_t out = first;
    // Records of other days move down over the gaps and keep their order: records A, D, B, D, with
    // D the date, leave A, B and return 2.
    for (std::size_t at = first; at < count; at += kLinesPerPage) {
        if (ofDay(lines[at])) {
            ++removed;
            continue;
        }
        if (out != at) {
            const auto from = lines.begin() + static_cast<std::ptrdiff_t>(at);
            std::move(from, from + kLinesPerPage, lines.begin() + static_cast<std::ptrdiff_t>(out));
        }
        out += kLinesPerPage;
    }
    lines.resize(out);
    lines_.sync();
    return removed;
}

bool ScoreBook::appendPage(const NewPage& page) {
    return appendPage(page.date, page.pageNumber, page.centre, page.event, page.scoreLine, page.memos);
}

bool ScoreBook::appendPage(std::string_view date, int pageNumber, std::string_view centre, std::string_view event,
                           std::string_view scoreLine, std::span<const std::string> memos) {
    if (isFull()) return false;
    std::vector<std::string_view>& lines = lines_.own(kLinesPerPage);
    const std::string_view day = date.substr(0, 8);
    // A one-digit page number goes into a stack buffer after the date; any other number goes
    // through a temporary string, so 12 gives the date followed by "12".
    if (pageNumber >= 0 && pageNumber <= 9) {
        char key[9];
        std::copy(day.begin(), day.end(), key);
        key[day.size()] = static_cast<char>('0' + pageNumber);
        lines.push_back(text_.keep(std::string_view(key, day.size() + 1)));
    } else {
        lines.push_back(text_.keep(std::string(day) + std::to_string(pageNumber)));
    }
    lines.push_back(text_.keep(centre));
    lines.push_back(text_.keep(event));
    lines.push_back(text_.keep(scoreLine));
    for (std::size_t i = 0; i < static_cast<std::size_t>(kMemoLines); ++i) {
        // Memos past the eighth are dropped; missing ones are empty views that take nothing from
        // the store.
        lines.push_back(i < memos.size() ? text_.keep(memos[i]) : std::string_view());
    }
    lines_.sync();
    return true;
}

void ScoreBook::assign(const std::vector<std::string>& lines, DateIndex index) {
    TextArena text;
    std::vector<std::string_view> views;
    views.reserve(lines.size());
    for (const std::string& line : lines) views.push_back(text.keep(line));
    assign(std::move(views), std::move(text), std::move(index));
}

void ScoreBook::assignPages(const ScoreBook& from, std::span<const int> records) {
    // The lines and the index are emptied but the store is not, so views of earlier lines stay
    // valid.
    lines_.clear();
    index_.clear();
    std::vector<std::string_view>& lines = lines_.own(records.size() * kLinesPerPage);
    for (const int r : records) {
        const auto at = static_cast<std::size_t>(r) * kLinesPerPage;
        for (std::size_t l = at; l < at + kLinesPerPage; ++l) lines.push_back(text_.keep(from.lines_[l]));
    }
    lines_.sync();
}

TextArena ScoreBook::releaseStore() {
    // The lines and the index are emptied first, so the book holds no view into the store it hands
    // over.
    lines_.clear();
    index_.clear();
    return std::move(text_);
}

void ScoreBook::assign(std::vector<std::string_view> lines, TextArena text, DateIndex index) {
    text_ = std::move(text);
    lines_.assign(std::move(lines));
    index_ = std::move(index);
}

}  // namespace pinzo

namespace pinzo {

ScoreLineFault checkScoreLine(std::string_view line) {
    // Example: the two games "  7,120" are 7 bytes, and (7+1)/4 gives n 2 with r 0; nine games
    // with the trailing "," are 36 bytes, giving n 9 and r 1. An empty line gives n 0, which is
    // BadShape.
    const std::size_t n = (line.size() + 1) / 4;
    const std::size_t r = (line.size() + 1) % 4;
    if (!((n <= 9 && r == 0 && n > 0) || (n == 9 && r == 1))) return ScoreLineFault::BadShape;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < n; ++i) {
        // Three characters: blanks, then digits up to the end (threeColumnValue
        // spelled out, as every score line of a book passes here).
        const char* c = line.data() + 4 * i;
        int v;
        if (c[0] != ' ') {
            if (!digit(c[0]) || !digit(c[1]) || !digit(c[2])) return ScoreLineFault::BadNumber;
            v = (c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0');
        } else if (c[1] != ' ') {
            if (!digit(c[1]) || !digit(c[2])) return ScoreLineFault::BadNumber;
            v = (c[1] - '0') * 10 + (c[2] - '0');
        } else {
            if (!digit(c[2])) return ScoreLineFault::BadNumber;
            v = c[2] - '0';
        }
        if (v > 300) return ScoreLineFault::BadNumber;
        // Each cell but the last needs its ","; the last needs one only in a 36-byte line, where
        // the ninth cell's c[3] is byte 35.
        if ((r == 1 || i + 1 < n) && c[3] != ',') return ScoreLineFault::BadSeparator;
    }
    return ScoreLineFault::None;
}

}  // namespace pinzo
