#include "core/score_book.h"

#include <algorithm>

namespace pinzo {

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

void DateIndex::append(std::string entry) {
    if (sorted_ && !entries_.empty() && entry < entries_.back()) sorted_ = false;
    entries_.push_back(std::move(entry));
}

void DateIndex::set(std::size_t pos, std::string entry) {
    entries_.at(pos) = std::move(entry);
    sorted_ = false;
}

void DateIndex::insert(std::string entry) {
    if (!sorted_) {
        entries_.push_back(std::move(entry));
        return;
    }
    entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), entry), std::move(entry));
}

void DateIndex::erase(std::size_t pos) {
    if (pos >= entries_.size()) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
}

std::optional<std::size_t> DateIndex::find(std::string_view date) {
    if (!sorted_) {
        std::sort(entries_.begin(), entries_.end());
        sorted_ = true;
    }
    // After the sort the last match is the last entry not above date + "\xff".
    std::string upper(date.substr(0, 8));
    upper.push_back('\xff');
    auto it = std::upper_bound(entries_.begin(), entries_.end(), upper, [](const std::string& a, const std::string& b) {
        return std::string_view(a) < std::string_view(b);
    });
    if (it == entries_.begin()) return std::nullopt;
    --it;
    if (std::string_view(*it).substr(0, 8) != date.substr(0, 8)) return std::nullopt;
    return static_cast<std::size_t>(it - entries_.begin());
}

ScoreBook::ScoreBook(const ScoreBook& other) { *this = other; }

ScoreBook& ScoreBook::operator=(const ScoreBook& other) {
    if (this == &other) return *this;
    TextArena text;
    std::vector<std::string_view> lines;
    lines.reserve(other.lines_.size());
    std::size_t bytes = 0;
    for (std::string_view line : other.lines_) bytes += line.size();
    text.reserve(bytes);
    for (std::string_view line : other.lines_) lines.push_back(text.keep(line));
    text_ = std::move(text);
    lines_ = std::move(lines);
    index_ = other.index_;
    return *this;
}

void ScoreBook::clear() {
    lines_.clear();
    text_.clear();
    index_.clear();
}

int ScoreBook::removeDay(std::string_view date) {
    const std::string_view key = date.substr(0, 8);
    const std::size_t pages = lines_.size() / kLinesPerPage;
    std::size_t out = 0;
    int removed = 0;
    for (std::size_t r = 0; r < pages; ++r) {
        const std::size_t at = r * kLinesPerPage;
        if (lines_[at].substr(0, 8) == key) {
            ++removed;
            continue;
        }
        if (out != at) {
            std::move(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                      lines_.begin() + static_cast<std::ptrdiff_t>(at + kLinesPerPage),
                      lines_.begin() + static_cast<std::ptrdiff_t>(out));
        }
        out += kLinesPerPage;
    }
    lines_.resize(out);
    return removed;
}

bool ScoreBook::appendPage(const NewPage& page) {
    return appendPage(page.date, page.pageNumber, page.centre, page.event, page.scoreLine, page.memos);
}

bool ScoreBook::appendPage(std::string_view date, int pageNumber, std::string_view centre, std::string_view event,
                           std::string_view scoreLine, std::span<const std::string> memos) {
    if (isFull()) return false;
    // A day of a few pages grows its lines once, not at each push.
    if (lines_.capacity() - lines_.size() < static_cast<std::size_t>(kLinesPerPage)) {
        lines_.reserve(std::max(lines_.size() * 2, lines_.size() + 5 * static_cast<std::size_t>(kLinesPerPage)));
    }
    const std::string_view day = date.substr(0, 8);
    if (pageNumber >= 0 && pageNumber <= 9) {
        char key[9];
        std::copy(day.begin(), day.end(), key);
        key[day.size()] = static_cast<char>('0' + pageNumber);
        lines_.push_back(text_.keep(std::string_view(key, day.size() + 1)));
    } else {
        lines_.push_back(text_.keep(std::string(day) + std::to_string(pageNumber)));
    }
    lines_.push_back(text_.keep(centre));
    lines_.push_back(text_.keep(event));
    lines_.push_back(text_.keep(scoreLine));
    for (std::size_t i = 0; i < static_cast<std::size_t>(kMemoLines); ++i) {
        lines_.push_back(i < memos.size() ? text_.keep(memos[i]) : std::string_view());
    }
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
    lines_.clear();
    index_.clear();
    for (const int r : records) {
        const auto at = static_cast<std::size_t>(r) * kLinesPerPage;
        for (std::size_t l = at; l < at + kLinesPerPage; ++l) lines_.push_back(text_.keep(from.lines_[l]));
    }
}

TextArena ScoreBook::releaseStore() {
    lines_.clear();
    index_.clear();
    return std::move(text_);
}

void ScoreBook::assign(std::vector<std::string_view> lines, TextArena text, DateIndex index) {
    text_ = std::move(text);
    lines_ = std::move(lines);
    index_ = std::move(index);
}

}  // namespace pinzo

namespace pinzo {

ScoreLineFault checkScoreLine(std::string_view line) {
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
        if ((r == 1 || i + 1 < n) && c[3] != ',') return ScoreLineFault::BadSeparator;
    }
    return ScoreLineFault::None;
}

}  // namespace pinzo
