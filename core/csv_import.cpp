#include "core/csv_import.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/csv_export.h"
#include "core/csv_text.h"
#include "core/day_pages.h"
#include "core/encoding.h"
#include "core/score_file.h"
#include "core/text_arena.h"

namespace pinzo {

namespace {

using namespace csv_import_text;

constexpr int kMaxDayGames = kGamesPerPage * kMaxPagesPerDay;
// The years the window can show and step through.
constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2079;

struct PageInput {
    int line = 0;
    std::string centre, event;       // Shift-JIS
    std::vector<std::string> games;  // at most nine texts
    bool continues = false;
    std::vector<std::string> memo;  // Shift-JIS lines
};

struct DayInput {
    int firstLine = 0;
    bool refused = false;
    std::vector<std::pair<int, PageInput>> numbered;  // the export's layout: page number and page
    std::vector<PageInput> pages;                     // the simple layout, in row order
};

struct Fault {
    int line = 0;
    std::string message;
};

std::string_view trimmed(std::string_view s) {
    std::size_t first = 0, last = s.size();
    while (first < last && (s[first] == ' ' || s[first] == '\t')) ++first;
    while (last > first && (s[last - 1] == ' ' || s[last - 1] == '\t')) --last;
    return s.substr(first, last - first);
}

bool allEmpty(const std::vector<std::string>& fields) {
    return std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return trimmed(f).empty(); });
}

std::optional<int> digits(std::string_view s, std::size_t minLength, std::size_t maxLength) {
    if (s.size() < minLength || s.size() > maxLength) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// yyyy/mm/dd or yyyy-mm-dd; month and day may have one digit, as
// spreadsheets write them.
std::optional<Date> parseDate(std::string_view s, std::string& fault) {
    const std::string_view text = trimmed(s);
    const char sep = text.size() > 4 ? text[4] : '\0';
    const auto second = sep == '/' || sep == '-' ? text.find(sep, 5) : std::string::npos;
    std::optional<int> y, m, d;
    if (second != std::string::npos) {
        y = digits(text.substr(0, 4), 4, 4);
        m = digits(text.substr(5, second - 5), 1, 2);
        d = digits(text.substr(second + 1), 1, 2);
    }
    if (!y || !m || !d) {
        fault = loadCodeText(LoadCode::NotADate);
        return std::nullopt;
    }
    if (!isValidDate(*y, *m, *d)) {
        fault = loadCodeText(LoadCode::NoSuchDate);
        return std::nullopt;
    }
    if (*y < kFirstYear || *y > kLastYear) {
        fault = kDateOutOfRange;
        return std::nullopt;
    }
    return Date{*y, *m, *d};
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// What a line of the score file cannot hold: Ctrl-Z ends a file read in
// text mode, a line break ends the line. Every other character the book may
// hold, and the export writes, comes back.
bool hasControlCharacter(std::string_view text) {
    return text.find_first_of("\x1a\r\n") != std::string_view::npos;
}

// A field in Shift-JIS, refused when it has no such form or holds a
// control character.
std::optional<std::string> shiftJisOf(std::string_view field, std::string& fault) {
    auto bytes = utf8ToCp932(field);
    if (!bytes) {
        fault = kNotShiftJis;
        return std::nullopt;
    }
    if (hasControlCharacter(*bytes)) {
        fault = kControlCharacter;
        return std::nullopt;
    }
    return bytes;
}

// Names in Shift-JIS, refused as well when the file could not hold them
// whole. A book names a handful of centres and events thousands of times:
// each is converted once.
class Names {
public:
    std::optional<std::string> of(const std::string& field, std::string& fault) {
        if (const auto it = known_.find(field); it != known_.end()) return it->second;
        auto bytes = shiftJisOf(fromCsvTextCell(field), fault);
        if (!bytes) return std::nullopt;
        if (bytes->size() > kNameBytes) {
            fault = kNameTooLong;
            return std::nullopt;
        }
        known_.emplace(field, *bytes);
        return bytes;
    }

private:
    std::unordered_map<std::string, std::string> known_;
};

bool isFullHeader(const std::vector<std::string>& fields) {
    const auto& header = csvHeader();
    if (fields.size() < header.size()) return false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i < header.size() ? trimmed(fields[i]) != header[i] : !trimmed(fields[i]).empty()) return false;
    }
    return true;
}

// One row of the export's layout: its date, page number and page.
std::optional<std::pair<int, PageInput>> fullRow(const CsvRecord& r, Names& names, std::string& fault) {
    const std::vector<std::string>& fields = r.fields;
    if (fields.size() > kCsvColumns) {
        if (!std::all_of(fields.begin() + kCsvColumns, fields.end(),
                         [](const std::string& x) { return trimmed(x).empty(); })) {
            fault = kTooManyFields;
            return std::nullopt;
        }
    }
    // Columns a short row leaves out are empty.
    static const std::string none;
    const auto f = [&](std::size_t c) -> const std::string& { return c < fields.size() ? fields[c] : none; };
    const auto page = digits(trimmed(f(1)), 1, 1);
    if (!page || *page < 1 || *page > kMaxPagesPerDay) {
        fault = kBadPage;
        return std::nullopt;
    }
    PageInput in;
    in.line = r.line;
    const auto centre = names.of(f(2), fault);
    if (!centre) return std::nullopt;
    const auto event = names.of(f(3), fault);
    if (!event) return std::nullopt;
    in.centre = *centre;
    in.event = *event;
    in.games.reserve(kGamesPerPage);
    for (int i = 0; i < kGamesPerPage; ++i) in.games.emplace_back(trimmed(f(kCsvGameColumn + static_cast<std::size_t>(i))));
    const std::string_view continues = trimmed(f(kCsvContinuesColumn));
    if (continues != "" && continues != "0" && continues != "1") {
        fault = kBadContinues;
        return std::nullopt;
    }
    in.continues = continues == "1";
    // Empty cells after the last memo line add nothing.
    std::size_t memoEnd = kCsvMemoColumn + kMemoLines;
    while (memoEnd > kCsvMemoColumn && f(memoEnd - 1).empty()) --memoEnd;
    for (std::size_t m = 0; m + kCsvMemoColumn < memoEnd; ++m) {
        const std::string_view cell = fromCsvTextCell(f(kCsvMemoColumn + m));
        if (cell.find_first_of("\r\n") == std::string_view::npos) {
            // Most cells are one line, or empty.
            auto memo = shiftJisOf(cell, fault);
            if (!memo) return std::nullopt;
            in.memo.push_back(std::move(*memo));
            continue;
        }
        for (const std::string& line : splitLines(cell)) {
            auto memo = shiftJisOf(line, fault);
            if (!memo) return std::nullopt;
            in.memo.push_back(std::move(*memo));
        }
    }
    return std::make_pair(*page, std::move(in));
}

// One row of the simple layout: its pages, the games split nine to a page.
std::optional<std::vector<PageInput>> simpleRow(const CsvRecord& r, Names& names, std::string& fault) {
    std::vector<std::string> f = r.fields;
    while (f.size() > 3 && trimmed(f.back()).empty()) f.pop_back();
    f.resize(std::max<std::size_t>(f.size(), 3));
    const auto centre = names.of(f[1], fault);
    if (!centre) return std::nullopt;
    const auto event = names.of(f[2], fault);
    if (!event) return std::nullopt;
    const int games = static_cast<int>(f.size()) - 3;
    if (games > kMaxDayGames) {
        fault = loadCodeText(LoadCode::TooManyPages);
        return std::nullopt;
    }
    std::vector<PageInput> pages;
    for (int first = 0; first == 0 || first < games; first += kGamesPerPage) {
        PageInput in;
        in.line = r.line;
        in.centre = *centre;
        in.event = *event;
        for (int i = first; i < std::min(games, first + kGamesPerPage); ++i) in.games.emplace_back(trimmed(f[3 + i]));
        in.continues = first + kGamesPerPage < games;
        pages.push_back(std::move(in));
    }
    return pages;
}

// Whether the day's pages, taken from the book at their places, hold the
// same lines as the day's book after the save, key lines aside.
bool sameDay(const ScoreBook& book, const std::vector<int>& places, const ScoreBook& day) {
    if (day.pageCount() != static_cast<int>(places.size())) return false;
    for (std::size_t k = 0; k < places.size(); ++k) {
        const auto from = static_cast<std::size_t>(places[k]) * kLinesPerPage;
        const auto to = k * kLinesPerPage;
        for (std::size_t l = 1; l < kLinesPerPage; ++l) {
            if (book.lines()[from + l] != day.lines()[to + l]) return false;
        }
    }
    return true;
}

// A book of the day's pages alone, taken from the book by their places:
// the edit dialog's rules then work on a few pages, not on the whole book.
ScoreBook dayBook(const ScoreBook& book, const std::vector<int>& pages) {
    std::vector<std::string> lines;
    lines.reserve(pages.size() * kLinesPerPage);
    for (int r : pages) {
        const auto from = book.lines().begin() + static_cast<std::ptrdiff_t>(r) * kLinesPerPage;
        lines.insert(lines.end(), from, from + kLinesPerPage);
    }
    ScoreBook day;
    day.assign(lines, DateIndex());
    return day;
}

std::string dateKey(Date d) {
    std::string key(8, '0');
    int v = d.number();
    for (int i = 7; i >= 0; --i, v /= 10) key[static_cast<std::size_t>(i)] = static_cast<char>('0' + v % 10);
    return key;
}

// Fills the edit dialog's buffer as a user would type the pages and saves
// them; the first refusal, at the line of the page it concerns.
std::optional<Fault> saveDay(DayPages& pages, const std::vector<PageInput>& in) {
    pages.reset();
    if (in.size() > static_cast<std::size_t>(DayPages::kPages)) {
        return Fault{in[DayPages::kPages].line, loadCodeText(LoadCode::TooManyPages)};
    }
    for (std::size_t p = 0; p < in.size(); ++p) {
        const PageInput& page = in[p];
        const int pi = static_cast<int>(p);
        pages.setCentre(pi, page.centre);
        pages.setEvent(pi, page.event);
        for (std::size_t i = 0; i < page.games.size(); ++i) {
            if (page.games[i].empty()) continue;
            if (const Refusal r = pages.setGame(pi, static_cast<int>(i), page.games[i])) {
                return Fault{page.line, r.message};
            }
        }
        if (const Refusal r = pages.setMemo(pi, page.memo)) return Fault{page.line, r.message};
        if (page.continues && !pages.setContinues(pi, true)) return Fault{page.line, kCannotContinue};
    }
    const SaveResult saved = pages.save();
    const auto at = [&](int p) { return in[std::min(static_cast<std::size_t>(p), in.size() - 1)].line; };
    switch (saved.status) {
        case SaveResult::Saved:
            return std::nullopt;
        case SaveResult::Blank:
        case SaveResult::Emptied:
            return Fault{at(0), day_pages_text::kNoScore};
        case SaveResult::Refused:
        case SaveResult::Truncated:
            return Fault{at(saved.page), saved.message};
    }
    return std::nullopt;
}

// The export's layout: the book's pages of the day with the rows laid over
// them by page number.
std::optional<Fault> mergedPages(DayPages& pages, DayInput& day, std::vector<PageInput>& out) {
    out.clear();
    for (int p = 0; p < pages.loadedPages(); ++p) {
        const DayPage& kept = pages.page(p);
        PageInput in;
        in.line = day.firstLine;
        in.centre = kept.centre;
        in.event = kept.event;
        for (int i = 0; i < kGamesPerPage; ++i) in.games.push_back(kept.gameText(i));
        in.continues = kept.continues;
        in.memo = kept.memo;
        out.push_back(std::move(in));
    }
    std::stable_sort(day.numbered.begin(), day.numbered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < day.numbered.size(); ++k) {
        auto& [number, page] = day.numbered[k];
        if (k > 0 && day.numbered[k - 1].first == number) return Fault{page.line, kPageTwice};
        const auto at = static_cast<std::size_t>(number - 1);
        if (at < out.size()) {
            out[at] = std::move(page);
        } else if (at == out.size()) {
            out.push_back(std::move(page));
        } else {
            return Fault{page.line, kPageGap};
        }
    }
    return std::nullopt;
}

std::string lineText(const Fault& f) {
    std::string message = f.message;
    std::replace(message.begin(), message.end(), '\n', ' ');
    return std::to_string(f.line) + kAtLine + message;
}

}  // namespace

namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 after its byte-order mark as UTF-8; nothing when a unit is cut
// short or a surrogate stands alone.
std::optional<std::string> utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (char32_t{a} << 8 | b) : (char32_t{b} << 8 | a);
    };
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xDC00 && c <= 0xDFFF) return std::nullopt;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 3 >= bytes.size()) return std::nullopt;
            const char32_t low = unit(i + 2);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace

CsvTextBytes decodeCsvBytes(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return {std::string(bytes.substr(3)), kUtf8Bom};
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
        if (auto text = utf16ToUtf8(bytes.substr(2), bytes[0] == '\xFE')) return {std::move(*text), kUtf16};
        return {};
    }
    if (isUtf8Text(bytes)) return {std::string(bytes), kUtf8};
    if (isCp932Text(bytes) && bytes.find('\x1a') == std::string_view::npos) return {cp932ToUtf8(bytes), kShiftJis};
    return {};
}

bool CsvImport::changesBook() const {
    return std::any_of(days.begin(), days.end(),
                       [](const CsvDayChange& d) { return d.kind != CsvDayChange::Unchanged; });
}

CsvImport importCsv(std::string_view bytes, const ScoreBook& book) {
    CsvImport result;
    const CsvTextBytes decoded = decodeCsvBytes(bytes);
    if (decoded.encoding.empty()) {
        result.refusals.push_back(kUnknownEncoding);
        return result;
    }
    result.encoding = decoded.encoding;
    const CsvTable table = parseCsv(decoded.text);
    if (!table.ok()) {
        result.refusals.push_back(lineText({table.faultLine, table.fault}));
        return result;
    }
    std::size_t first = 0;
    if (!table.records.empty()) {
        const auto& head = table.records.front().fields;
        result.fullLayout = isFullHeader(head);
        if (result.fullLayout || trimmed(head.front()) == csvHeader()[0]) first = 1;
    }

    std::vector<Fault> faults;
    std::map<Date, DayInput> days;
    Names names;
    for (std::size_t k = first; k < table.records.size(); ++k) {
        const CsvRecord& r = table.records[k];
        if (allEmpty(r.fields)) continue;
        std::string fault;
        const auto date = parseDate(r.fields.front(), fault);
        if (!date) {
            faults.push_back({r.line, fault});
            continue;
        }
        DayInput& day = days[*date];
        if (day.firstLine == 0) day.firstLine = r.line;
        if (result.fullLayout) {
            if (auto row = fullRow(r, names, fault)) {
                day.numbered.push_back(std::move(*row));
                continue;
            }
        } else if (auto row = simpleRow(r, names, fault)) {
            for (PageInput& page : *row) day.pages.push_back(std::move(page));
            continue;
        }
        faults.push_back({r.line, fault});
        day.refused = true;
    }
    if (days.empty() && faults.empty()) {
        result.refusals.push_back(kNoRows);
        return result;
    }

    // The places of the listed days' pages, found in one pass over the book.
    std::unordered_map<std::string, std::vector<int>> placesOf;
    for (const auto& [date, day] : days) placesOf[dateKey(date)];
    for (int r = 0; r < book.pageCount(); ++r) {
        const auto it = placesOf.find(std::string(book.page(r).date()));
        if (it != placesOf.end()) it->second.push_back(r);
    }

    // Every day is tried in a book of its own, so that every refusal is
    // found and a day that would stay as it is can be left where it lies.
    struct Saved {
        std::string key;
        ScoreBook pages;
    };
    std::vector<Saved> toSave;
    int pagesInBook = book.pageCount();
    for (auto& [date, day] : days) {
        if (day.refused) continue;
        const std::string key = dateKey(date);
        const std::vector<int>& places = placesOf[key];
        ScoreBook work = dayBook(book, places);
        DayPages pages(work);
        pages.open(date);
        const int pagesBefore = pages.loadedPages();
        std::vector<PageInput> inputs;
        if (result.fullLayout) {
            if (auto fault = mergedPages(pages, day, inputs)) {
                faults.push_back(*fault);
                continue;
            }
        } else {
            inputs = day.pages;
        }
        if (auto fault = saveDay(pages, inputs)) {
            faults.push_back(*fault);
            continue;
        }
        // The whole book may not hold the day's new pages.
        const int room = kMaxPages - (pagesInBook - static_cast<int>(places.size()));
        if (work.pageCount() > room) {
            const auto at = static_cast<std::size_t>(std::max(room, 0));
            faults.push_back({inputs[std::min(at, inputs.size() - 1)].line,
                              dateText(date) + std::to_string(at + 1) + day_pages_text::kCannotSaveFrom});
            pagesInBook = kMaxPages;
            continue;
        }
        pagesInBook += work.pageCount() - static_cast<int>(places.size());
        CsvDayChange change;
        change.date = date;
        change.pagesBefore = pagesBefore;
        change.pagesAfter = work.pageCount();
        change.kind = pagesBefore == 0 ? CsvDayChange::Added
                      : sameDay(book, places, work) ? CsvDayChange::Unchanged
                                        : CsvDayChange::Replaced;
        if (!result.fullLayout && change.kind == CsvDayChange::Replaced) {
            faults.push_back({day.firstLine, dateText(date) + day_pages_text::kDateHasData});
            continue;
        }
        result.days.push_back(change);
        if (change.kind != CsvDayChange::Unchanged) toSave.push_back({key, std::move(work)});
    }
    if (!faults.empty()) {
        std::stable_sort(faults.begin(), faults.end(), [](const Fault& a, const Fault& b) { return a.line < b.line; });
        for (const Fault& f : faults) result.refusals.push_back(lineText(f));
        result.days.clear();
        return result;
    }
    // The changed days leave their places and follow the book's other
    // pages in date order, as the edit dialog saves a day.
    std::unordered_set<std::string> leaving;
    for (const Saved& day : toSave) leaving.insert(day.key);
    std::vector<std::string_view> lines;
    lines.reserve(book.lines().size());
    TextArena text;
    const auto keep = [&](const std::vector<std::string_view>& from, std::size_t at, std::size_t count) {
        for (std::size_t l = at; l < at + count; ++l) lines.push_back(text.keep(from[l]));
    };
    for (int r = 0; r < book.pageCount(); ++r) {
        if (leaving.count(std::string(book.page(r).date())) != 0) continue;
        keep(book.lines(), static_cast<std::size_t>(r) * kLinesPerPage, kLinesPerPage);
    }
    std::vector<std::string> index = book.dateIndex().entries();
    std::sort(index.begin(), index.end());
    const std::size_t known = index.size();
    for (const Saved& day : toSave) {
        keep(day.pages.lines(), 0, day.pages.lines().size());
        // A date the index does not know yet joins it without a page count.
        const auto it = std::lower_bound(index.begin(), index.begin() + static_cast<std::ptrdiff_t>(known), day.key);
        if (it == index.begin() + static_cast<std::ptrdiff_t>(known) || it->compare(0, 8, day.key) != 0) {
            index.push_back(day.key + "0");
        }
    }
    std::inplace_merge(index.begin(), index.begin() + static_cast<std::ptrdiff_t>(known), index.end());
    DateIndex dates;
    dates.assign(std::move(index), true);
    result.book.assign(std::move(lines), std::move(text), std::move(dates));
    return result;
}

}  // namespace pinzo
