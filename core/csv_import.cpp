#include "core/csv_import.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <unordered_map>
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
    std::string_view centre, event;                        // Shift-JIS
    std::array<std::string_view, kGamesPerPage> games{};  // an empty text: no game
    bool continues = false;
    // Shift-JIS lines, a run of the import's list of memo lines.
    std::size_t memoFirst = 0;
    std::size_t memoCount = 0;
};

struct Entry;

// Texts the rows are made of that are not views of the CSV's own text,
// and the import's buffers that serve one row or day after another.
struct ImportStore {
    TextArena text;
    std::vector<std::string_view> memoLines;
    std::string bytes;  // a line while it is converted
    std::vector<Entry*> numbered;  // a day's rows by page number
    std::string scoreLine;
    std::span<const std::string_view> memo(const PageInput& in) const {
        return std::span<const std::string_view>(memoLines).subspan(in.memoFirst, in.memoCount);
    }
};

// A row of the CSV, or one of the pages a row of the simple layout makes.
struct Entry {
    int date = 0;  // Date::number()
    int number = 0;  // the export's layout: the page number
    bool refused = false;  // the row was refused: its day is not tried
    PageInput page;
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

bool allEmpty(std::span<const std::string_view> fields) {
    return std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return trimmed(f).empty(); });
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

// What a line of the score file cannot hold: Ctrl-Z ends a file read in
// text mode, a line break ends the line. Every other character the book may
// hold, and the export writes, comes back.
bool hasControlCharacter(std::string_view text) {
    // A loop: find_first_of searches its set once for every character.
    for (char c : text) {
        if (c == '\x1a' || c == '\r' || c == '\n') return true;
    }
    return false;
}

// Where the first CR or LF stands, npos when none does.
std::size_t lineBreakAt(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') return i;
    }
    return std::string_view::npos;
}

// A field in Shift-JIS into bytes, refused when it has no such form or
// holds a control character.
bool shiftJisOf(std::string_view field, std::string& bytes, std::string& fault) {
    bytes.clear();
    if (!appendCp932(field, bytes)) {
        fault = kNotShiftJis;
        return false;
    }
    if (hasControlCharacter(bytes)) {
        fault = kControlCharacter;
        return false;
    }
    return true;
}

// A memo line in Shift-JIS added to the store's list.
bool addMemoLine(std::string_view line, ImportStore& store, std::string& fault) {
    if (!shiftJisOf(line, store.bytes, fault)) return false;
    store.memoLines.push_back(store.text.keep(store.bytes));
    return true;
}

// Names in Shift-JIS, refused as well when the file could not hold them
// whole. A book names a handful of centres and events thousands of times:
// each is converted once.
class Names {
public:
    std::optional<std::string_view> of(std::string_view field, std::string& fault) {
        if (const auto it = known_.find(field); it != known_.end()) return std::string_view(it->second);
        std::string bytes;
        if (!shiftJisOf(fromCsvTextCell(field), bytes, fault)) return std::nullopt;
        if (bytes.size() > kNameBytes) {
            fault = kNameTooLong;
            return std::nullopt;
        }
        return std::string_view(known_.emplace(std::string(field), std::move(bytes)).first->second);
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> known_;
};

bool isFullHeader(std::span<const std::string_view> fields) {
    const auto& header = csvHeader();
    if (fields.size() < header.size()) return false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i < header.size() ? trimmed(fields[i]) != header[i] : !trimmed(fields[i]).empty()) return false;
    }
    return true;
}

// One row of the export's layout: its page number and page.
bool fullRow(const CsvRecord& r, Names& names, ImportStore& store, Entry& out, std::string& fault) {
    const std::span<const std::string_view> fields = r.fields;
    if (fields.size() > kCsvColumns) {
        if (!std::all_of(fields.begin() + kCsvColumns, fields.end(),
                         [](std::string_view x) { return trimmed(x).empty(); })) {
            fault = kTooManyFields;
            return false;
        }
    }
    // Columns a short row leaves out are empty.
    const auto f = [&](std::size_t c) { return c < fields.size() ? fields[c] : std::string_view(); };
    const auto page = digits(trimmed(f(1)), 1, 1);
    if (!page || *page < 1 || *page > kMaxPagesPerDay) {
        fault = kBadPage;
        return false;
    }
    PageInput& in = out.page;
    in.line = r.line;
    const auto centre = names.of(f(2), fault);
    if (!centre) return false;
    const auto event = names.of(f(3), fault);
    if (!event) return false;
    in.centre = *centre;
    in.event = *event;
    for (std::size_t i = 0; i < kGamesPerPage; ++i) in.games[i] = trimmed(f(kCsvGameColumn + i));
    const std::string_view continues = trimmed(f(kCsvContinuesColumn));
    if (continues != "" && continues != "0" && continues != "1") {
        fault = kBadContinues;
        return false;
    }
    in.continues = continues == "1";
    in.memoFirst = store.memoLines.size();
    // Empty cells after the last memo line add nothing.
    std::size_t memoEnd = kCsvMemoColumn + kMemoLines;
    while (memoEnd > kCsvMemoColumn && f(memoEnd - 1).empty()) --memoEnd;
    for (std::size_t m = kCsvMemoColumn; m < memoEnd; ++m) {
        std::string_view cell = fromCsvTextCell(f(m));
        // A cell of several lines gives a memo line for each.
        for (;;) {
            const std::size_t end = lineBreakAt(cell);
            if (!addMemoLine(cell.substr(0, end), store, fault)) return false;
            if (end == std::string_view::npos) break;
            cell.remove_prefix(end + (cell[end] == '\r' && end + 1 < cell.size() && cell[end + 1] == '\n' ? 2 : 1));
        }
    }
    in.memoCount = store.memoLines.size() - in.memoFirst;
    out.number = *page;
    return true;
}

// One row of the simple layout: its pages, the games split nine to a page.
bool simpleRow(const CsvRecord& r, Names& names, int date, std::vector<Entry>& out, std::string& fault) {
    const std::span<const std::string_view> fields = r.fields;
    std::size_t n = fields.size();
    while (n > 3 && trimmed(fields[n - 1]).empty()) --n;
    n = std::max<std::size_t>(n, 3);
    const auto f = [&](std::size_t c) { return c < fields.size() ? fields[c] : std::string_view(); };
    const auto centre = names.of(f(1), fault);
    if (!centre) return false;
    const auto event = names.of(f(2), fault);
    if (!event) return false;
    const int games = static_cast<int>(n) - 3;
    if (games > kMaxDayGames) {
        fault = loadCodeText(LoadCode::TooManyPages);
        return false;
    }
    for (int first = 0; first == 0 || first < games; first += kGamesPerPage) {
        Entry& e = out.emplace_back();
        e.date = date;
        PageInput& in = e.page;
        in.line = r.line;
        in.centre = *centre;
        in.event = *event;
        for (int i = first; i < std::min(games, first + kGamesPerPage); ++i) {
            in.games[static_cast<std::size_t>(i - first)] = trimmed(f(3 + static_cast<std::size_t>(i)));
        }
        in.continues = first + kGamesPerPage < games;
    }
    return true;
}

// Whether the day's pages, taken from the book at their places, hold the
// same lines as the day's book after the save, key lines aside.
bool sameDay(const ScoreBook& book, std::span<const int> places, const ScoreBook& day) {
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

std::string dateKey(Date d) {
    std::string key(8, '0');
    int v = d.number();
    for (int i = 7; i >= 0; --i, v /= 10) key[static_cast<std::size_t>(i)] = static_cast<char>('0' + v % 10);
    return key;
}

// A page record's date as Date::number(); 0 when its key does not start
// with eight digits.
int keyDate(std::string_view date) {
    if (date.size() != 8) return 0;
    int v = 0;
    for (char c : date) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

// Fills the edit dialog's buffer as a user would type the pages and saves
// them; the first refusal, at the line of the page it concerns.
std::optional<Fault> saveDay(DayPages& pages, const std::vector<PageInput>& in, const ImportStore& store) {
    pages.reset();
    if (in.size() > static_cast<std::size_t>(DayPages::kPages)) {
        return Fault{in[DayPages::kPages].line, loadCodeText(LoadCode::TooManyPages)};
    }
    for (std::size_t p = 0; p < in.size(); ++p) {
        const PageInput& page = in[p];
        const int pi = static_cast<int>(p);
        pages.setCentre(pi, page.centre);
        pages.setEvent(pi, page.event);
        if (const Refusal r = pages.setGames(pi, page.games)) return Fault{page.line, r.message};
        if (const Refusal r = pages.setMemo(pi, store.memo(page))) return Fault{page.line, r.message};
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

// "0" to "300", three bytes each with the unused ones zero.
constexpr auto kGameTexts = [] {
    std::array<std::array<char, 3>, kMaxGame + 1> texts{};
    for (int v = 0; v <= kMaxGame; ++v) {
        auto& t = texts[static_cast<std::size_t>(v)];
        if (v >= 100) {
            t = {static_cast<char>('0' + v / 100), static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)};
        } else if (v >= 10) {
            t = {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10), '\0'};
        } else {
            t = {static_cast<char>('0' + v), '\0', '\0'};
        }
    }
    return texts;
}();

// A game's text as the edit dialog shows it (DayPage::gameText).
std::string_view gameText(int v, TextArena& text) {
    if (v == kNoGame) return {};
    if (v >= 0 && v <= kMaxGame) {
        const auto& t = kGameTexts[static_cast<std::size_t>(v)];
        return {t.data(), v >= 100 ? 3u : v >= 10 ? 2u : 1u};
    }
    return text.keep(std::to_string(v));
}

// The export's layout: the book's pages of the day with the rows laid over
// them by page number. The rows are the day's entries in the CSV's order.
std::optional<Fault> mergedPages(const DayPages& pages, int firstLine, std::span<Entry* const> rows,
                                 ImportStore& store, std::vector<PageInput>& out) {
    out.clear();
    for (int p = 0; p < pages.loadedPages(); ++p) {
        const DayPage& kept = pages.page(p);
        PageInput& in = out.emplace_back();
        in.line = firstLine;
        in.centre = store.text.keep(kept.centre);
        in.event = store.text.keep(kept.event);
        for (int i = 0; i < kGamesPerPage; ++i) in.games[static_cast<std::size_t>(i)] = gameText(kept.games[static_cast<std::size_t>(i)], store.text);
        in.continues = kept.continues;
        in.memoFirst = store.memoLines.size();
        for (const std::string& line : kept.memo) store.memoLines.push_back(store.text.keep(line));
        in.memoCount = kept.memo.size();
    }
    // By page number, rows of one number in the CSV's order: a day has a
    // few rows, sorted in place without a buffer.
    std::vector<Entry*>& numbered = store.numbered;
    numbered.assign(rows.begin(), rows.end());
    for (std::size_t k = 1; k < numbered.size(); ++k) {
        for (std::size_t j = k; j > 0 && numbered[j - 1]->number > numbered[j]->number; --j) {
            std::swap(numbered[j - 1], numbered[j]);
        }
    }
    for (std::size_t k = 0; k < numbered.size(); ++k) {
        const Entry& row = *numbered[k];
        if (k > 0 && numbered[k - 1]->number == row.number) return Fault{row.page.line, kPageTwice};
        const auto at = static_cast<std::size_t>(row.number - 1);
        if (at < out.size()) {
            out[at] = row.page;
        } else if (at == out.size()) {
            out.push_back(row.page);
        } else {
            return Fault{row.page.line, kPageGap};
        }
    }
    return std::nullopt;
}

// The date index's entries in text order: views are sorted, not the
// strings, and an index in order already is only copied.
std::vector<std::string> sortedEntries(const std::vector<std::string>& entries) {
    if (std::is_sorted(entries.begin(), entries.end())) return entries;
    std::vector<std::string_view> views(entries.begin(), entries.end());
    std::sort(views.begin(), views.end());
    return {views.begin(), views.end()};
}

// Whether the rows give back the book's pages of their day, and saving
// those pages in the edit dialog writes them as they stand: the day is then
// unchanged, as the dialog's save would find, at a small part of its cost.
// Anything the dialog would refuse, change or lay out anew fails the test.
bool repeatsDay(const ScoreBook& book, std::span<const int> places, std::span<Entry* const> rows, ImportStore& store) {
    const std::size_t n = places.size();
    if (n == 0 || n > static_cast<std::size_t>(kMaxPagesPerDay)) return false;
    // Each page number once, none beyond the day's pages.
    unsigned seen = 0;
    for (const Entry* e : rows) {
        if (e->number < 1 || static_cast<std::size_t>(e->number) > n || (seen >> e->number & 1u) != 0) return false;
        seen |= 1u << e->number;
    }
    for (std::size_t p = 0; p < n; ++p) {
        const PageRecord record = book.page(places[p]);
        // The page as the dialog reads it.
        const std::string_view line = record.scoreLine();
        const int count = std::min(scoreGameCount(line), kGamesPerPage);
        if (count < 1) return false;
        std::array<int, kGamesPerPage> games;
        games.fill(kNoGame);
        for (int i = 0; i < count; ++i) {
            const int v = scoreGame(line, i);
            games[static_cast<std::size_t>(i)] = v < kMinGame || v > kMaxGame ? 0 : v;
        }
        const bool continues = p + 1 < static_cast<std::size_t>(kMaxPagesPerDay) && scoreContinues(line);
        // As the dialog writes it back.
        writeScoreLine(store.scoreLine, games, continues);
        if (store.scoreLine != line) return false;
        if (!DayPages::keepsName(record.centre()) || !DayPages::keepsName(record.event())) return false;
        // A page that goes on gives the next one its names.
        if (continues && (p + 1 == n || book.page(places[p + 1]).centre() != record.centre() ||
                          book.page(places[p + 1]).event() != record.event())) {
            return false;
        }
        std::size_t memoLines = kMemoLines;
        while (memoLines > 0 && record.memo(static_cast<int>(memoLines) - 1).empty()) --memoLines;
        for (std::size_t m = 0; m < memoLines; ++m) {
            if (!DayPages::keepsMemoLine(record.memo(static_cast<int>(m)))) return false;
        }
        // The row of this page, if there is one, repeats it.
        for (const Entry* e : rows) {
            if (static_cast<std::size_t>(e->number) != p + 1) continue;
            const PageInput& in = e->page;
            if (in.centre != record.centre() || in.event != record.event() || in.continues != continues) return false;
            for (std::size_t i = 0; i < kGamesPerPage; ++i) {
                if (in.games[i] != gameText(games[i], store.text)) return false;
            }
            if (in.memoCount != memoLines) return false;
            for (std::size_t m = 0; m < memoLines; ++m) {
                if (store.memoLines[in.memoFirst + m] != record.memo(static_cast<int>(m))) return false;
            }
        }
    }
    return true;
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

    // The rows, then sorted by date: in the CSV's order within a date.
    std::vector<Fault> faults;
    std::vector<Entry> entries;
    entries.reserve(table.records.size());
    ImportStore store;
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
        const std::size_t before = entries.size();
        if (result.fullLayout) {
            Entry& e = entries.emplace_back();
            e.date = date->number();
            if (fullRow(r, names, store, e, fault)) continue;
        } else if (simpleRow(r, names, date->number(), entries, fault)) {
            continue;
        }
        entries.resize(before);
        Entry& refused = entries.emplace_back();
        refused.date = date->number();
        refused.refused = true;
        refused.page.line = r.line;
        faults.push_back({r.line, fault});
    }
    if (entries.empty() && faults.empty()) {
        result.refusals.push_back(kNoRows);
        return result;
    }
    std::vector<std::pair<int, std::size_t>> order;
    order.reserve(entries.size());
    for (std::size_t k = 0; k < entries.size(); ++k) order.emplace_back(entries[k].date, k);
    // An export lists its rows in date order already.
    if (!std::is_sorted(order.begin(), order.end())) std::sort(order.begin(), order.end());

    // The book's pages by date, found in one pass over the book.
    std::vector<std::pair<int, int>> bookDates;
    bookDates.reserve(static_cast<std::size_t>(book.pageCount()));
    for (int r = 0; r < book.pageCount(); ++r) {
        if (const int d = keyDate(book.page(r).date())) bookDates.emplace_back(d, r);
    }
    std::sort(bookDates.begin(), bookDates.end());
    std::size_t nextBookDate = 0;

    // Every day is tried in a book of its own, so that every refusal is
    // found and a day that would stay as it is can be left where it lies.
    // That book and the edit buffer over it serve every day in turn.
    struct Saved {
        std::string key;
        std::size_t firstLine = 0;  // in savedLines
        std::size_t lineCount = 0;
    };
    std::vector<Saved> toSave;
    std::vector<std::string_view> savedLines;  // views of the day book's store
    std::vector<char> leaving(static_cast<std::size_t>(book.pageCount()), 0);
    ScoreBook work;
    DayPages pages(work);
    std::vector<int> places;
    std::vector<Entry*> rows;
    std::vector<PageInput> inputs;
    int pagesInBook = book.pageCount();
    for (std::size_t a = 0; a < order.size();) {
        const int number = order[a].first;
        std::size_t b = a;
        bool refused = false;
        rows.clear();
        for (; b < order.size() && order[b].first == number; ++b) {
            Entry& e = entries[order[b].second];
            refused = refused || e.refused;
            rows.push_back(&e);
        }
        a = b;
        if (refused) continue;
        const Date date = Date::fromNumber(number);
        const int firstLine = rows.front()->page.line;
        places.clear();
        while (nextBookDate < bookDates.size() && bookDates[nextBookDate].first < number) ++nextBookDate;
        for (; nextBookDate < bookDates.size() && bookDates[nextBookDate].first == number; ++nextBookDate) {
            places.push_back(bookDates[nextBookDate].second);
        }
        if (result.fullLayout && repeatsDay(book, places, rows, store)) {
            const auto n = static_cast<int>(places.size());
            // The room check below, which a book within its size passes.
            if (n <= kMaxPages - (pagesInBook - n)) {
                result.days.push_back({CsvDayChange::Unchanged, date, n, n});
                continue;
            }
        }
        work.assignPages(book, places);
        pages.open(date);
        const int pagesBefore = pages.loadedPages();
        if (result.fullLayout) {
            if (auto fault = mergedPages(pages, firstLine, rows, store, inputs)) {
                faults.push_back(*fault);
                continue;
            }
        } else {
            inputs.clear();
            for (const Entry* e : rows) inputs.push_back(e->page);
        }
        if (auto fault = saveDay(pages, inputs, store)) {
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
            faults.push_back({firstLine, dateText(date) + day_pages_text::kDateHasData});
            continue;
        }
        result.days.push_back(change);
        if (change.kind == CsvDayChange::Unchanged) continue;
        for (const int r : places) leaving[static_cast<std::size_t>(r)] = 1;
        toSave.push_back({dateKey(date), savedLines.size(), work.lines().size()});
        savedLines.insert(savedLines.end(), work.lines().begin(), work.lines().end());
    }
    if (!faults.empty()) {
        std::stable_sort(faults.begin(), faults.end(), [](const Fault& a, const Fault& b) { return a.line < b.line; });
        for (const Fault& f : faults) result.refusals.push_back(lineText(f));
        result.days.clear();
        return result;
    }
    // The changed days leave their places and follow the book's other
    // pages in date order, as the edit dialog saves a day. The day book's
    // store, which holds their lines, becomes the new book's.
    TextArena text = work.releaseStore();
    std::vector<std::string_view> lines;
    lines.reserve(book.lines().size() + savedLines.size());
    for (int r = 0; r < book.pageCount(); ++r) {
        if (leaving[static_cast<std::size_t>(r)]) continue;
        const auto at = static_cast<std::size_t>(r) * kLinesPerPage;
        for (std::size_t l = at; l < at + kLinesPerPage; ++l) lines.push_back(text.keep(book.lines()[l]));
    }
    std::vector<std::string> index = sortedEntries(book.dateIndex().entries());
    const std::size_t known = index.size();
    for (const Saved& day : toSave) {
        lines.insert(lines.end(), savedLines.begin() + static_cast<std::ptrdiff_t>(day.firstLine),
                     savedLines.begin() + static_cast<std::ptrdiff_t>(day.firstLine + day.lineCount));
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
