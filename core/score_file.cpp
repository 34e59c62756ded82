#include "core/score_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "core/dates.h"
#include "core/encoding.h"
#include "core/text_lines.h"

namespace pinzo {

namespace fs = std::filesystem;

const char* loadCodeText(LoadCode code) {
    switch (code) {
        case LoadCode::NotADate:
            return "日付ではありません。";
        case LoadCode::NoSuchDate:
            return "日付が存在しません。";
        case LoadCode::TooManyPages:
            return "ページが多すぎます。";
        case LoadCode::NoCentre:
            return "センター名がありません。";
        case LoadCode::NoEvent:
            return "イベント名がありません。";
        case LoadCode::BadGame:
            return "スコアが正しい数値ではありません。";
        case LoadCode::BadSeparator:
            return "スコアの区切りが正しくありません。";
        case LoadCode::BadScoreLine:
            return "スコアデータが正しくありません。";
        case LoadCode::TooLarge:
            return "スコアファイルが大きすぎます。";
        case LoadCode::NoShiftJisForm:
            return "Shift-JISで表せない文字があります。";
        case LoadCode::None:
            break;
    }
    return "";
}

std::uint64_t progressDivisor(std::uint64_t size) {
    std::uint64_t divisor = 1;
    while (size / divisor >= 32000) divisor *= 10;
    return divisor;
}

namespace {

constexpr std::size_t kDateLineBytes = 8;
constexpr int kRecordsPerReport = 16;

// One field of the date: blanks around the digits are tolerated, as the old
// program's date conversion did. Returns the value and the digit count.
std::optional<std::pair<int, int>> dateField(std::string_view f) {
    std::size_t b = 0, e = f.size();
    while (b < e && f[b] == ' ') ++b;
    while (e > b && f[e - 1] == ' ') --e;
    if (b == e) return std::nullopt;
    int v = 0;
    for (std::size_t i = b; i < e; ++i) {
        if (f[i] < '0' || f[i] > '9') return std::nullopt;
        v = v * 10 + (f[i] - '0');
    }
    return std::pair{v, static_cast<int>(e - b)};
}

// "yyyymmdd" as the number yyyymmdd, or nothing when there is no such day.
std::optional<int> parseDateLine(std::string_view s) {
    const auto y = dateField(s.substr(0, 4));
    const auto m = dateField(s.substr(4, 2));
    const auto d = dateField(s.substr(6, 2));
    // A year of one or two digits would need a century guess: not a date.
    if (!y || !m || !d || y->second < 3) return std::nullopt;
    if (!isValidDate(y->first, m->first, d->first)) return std::nullopt;
    return y->first * 10000 + m->first * 100 + d->first;
}

void writeDate(int date, char* out) {
    for (int i = 7; i >= 0; --i) {
        out[i] = static_cast<char>('0' + date % 10);
        date /= 10;
    }
}

class ScoreFileParser {
public:
    explicit ScoreFileParser(const LoadProgress& progress, std::uint64_t size) : progress_(progress), size_(size) {}

    void begin(std::uint64_t size) {
        size_ = size;
        reserveFor(size);
    }

    bool atFirstLine() const { return records_ == 0 && p_ == 0 && result_.code == LoadCode::None; }
    void firstLineIsNoDate() {
        records_ = 1;
        p_ = 1;
        fail(LoadCode::NotADate, 1);
    }

    // Growing the line list while reading costs more than the reading
    // itself; a line takes at least its line feed.
    void reserveFor(std::uint64_t size) {
        const auto lines = std::min<std::uint64_t>(size / 2 + 1, kMaxLines);
        lines_.reserve(static_cast<std::size_t>(lines));
        // No line keeps more than 72 bytes, whatever the file's size.
        text_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size, std::uint64_t{kMaxLines} * kNameBytes)));
        indexEntries_.reserve(static_cast<std::size_t>(lines / kLinesPerPage + 1));
        entryDates_.reserve(static_cast<std::size_t>(lines / kLinesPerPage + 1));
    }

    // The line splitter's sink.
    bool operator()(const TextLine& l) {
        ++p_;
        switch (p_) {
            case 1:
                return dateLine(l);
            case 2:
                return name(l, LoadCode::NoCentre);
            case 3:
                return name(l, LoadCode::NoEvent);
            case 4:
                return scoreLine(l);
            default:
                break;
        }
        lines_.push_back(text_.keep(l.head.size() < kNameBytes ? l.head : cutView(l.head, kNameBytes)));
        if (p_ == kLinesPerPage) {
            p_ = 0;
            // Every 16th record is often enough for any bar; finish() reports the end.
            if (progress_ && records_ % kRecordsPerReport == 0) progress_(l.end, size_);
        }
        return true;
    }

    LoadResult finish(ScoreBook& book) {
        if (result_.code == LoadCode::None && p_ > 0) {
            // The file ends inside a record: without its first four lines
            // the record is unusable; missing memo lines are only empty.
            if (p_ < 4) {
                static constexpr std::array<LoadCode, 3> missing{LoadCode::NoCentre, LoadCode::NoEvent,
                                                                 LoadCode::BadScoreLine};
                fail(missing[static_cast<std::size_t>(p_ - 1)], p_ + 1);
            } else {
                while (p_ < kLinesPerPage) {
                    lines_.emplace_back();
                    ++p_;
                }
            }
        }
        if (result_.code != LoadCode::None) {
            book.clear();
            return result_;
        }
        if (progress_ && records_ % kRecordsPerReport != 0) progress_(size_, size_);
        if (!inOrder_) sortIndex();
        DateIndex index;
        index.assign(std::move(indexEntries_), true);
        book.assign(std::move(lines_), std::move(text_), std::move(index));
        return result_;
    }

private:
    // The index in date order by the dates already read as numbers: cheaper
    // than sorting its texts at the first lookup, an edit's. A book is in
    // date order but for the days edited last, so only those are sorted.
    void sortIndex() {
        std::vector<std::pair<int, std::uint32_t>> byDate(entryDates_.size());
        for (std::size_t i = 0; i < byDate.size(); ++i) byDate[i] = {entryDates_[i], static_cast<std::uint32_t>(i)};
        const auto sortedEnd = std::is_sorted_until(byDate.begin(), byDate.end());
        std::sort(sortedEnd, byDate.end());
        std::inplace_merge(byDate.begin(), sortedEnd, byDate.end());
        std::vector<std::string> entries;
        entries.reserve(byDate.size());
        for (const auto& [date, i] : byDate) entries.push_back(std::move(indexEntries_[i]));
        indexEntries_ = std::move(entries);
    }

    bool fail(LoadCode code, int p) {
        result_.status = LoadStatus::BadContent;
        result_.code = code;
        result_.line = (records_ - 1) * kLinesPerPage + p;
        return false;
    }

    bool dateLine(const TextLine& l) {
        if (++records_ > kMaxPages) return fail(LoadCode::TooLarge, 1);
        if (l.length != kDateLineBytes) return fail(LoadCode::NotADate, 1);
        const auto date = parseDateLine(l.head);
        if (!date) return fail(LoadCode::NoSuchDate, 1);
        std::string key(9, '1');
        writeDate(*date, key.data());
        const std::optional<std::size_t> seen = entryOf(*date);
        if (!seen) {
            indexEntries_.push_back(key);
            entryDates_.push_back(*date);
        } else {
            std::string& entry = indexEntries_[*seen];
            if (entry[8] - '0' >= kMaxPagesPerDay) return fail(LoadCode::TooManyPages, 1);
            ++entry[8];
            key[8] = entry[8];
        }
        lines_.push_back(text_.keep(key));
        return true;
    }

    // The index entry of a date seen before. A book is mostly in date
    // order: while it is, a new date is the last one or a later one, and
    // only a date out of order needs the map of every date.
    std::optional<std::size_t> entryOf(int date) {
        if (inOrder_) {
            if (entryDates_.empty() || date > entryDates_.back()) return std::nullopt;
            if (date == entryDates_.back()) return entryDates_.size() - 1;
            inOrder_ = false;
            where_.reserve(entryDates_.capacity());
            for (std::size_t i = 0; i < entryDates_.size(); ++i) where_.emplace(entryDates_[i], i);
        }
        auto [it, fresh] = where_.try_emplace(date, entryDates_.size());
        if (fresh) return std::nullopt;
        return it->second;
    }

    bool name(const TextLine& l, LoadCode ifEmpty) {
        if (l.length == 0) return fail(ifEmpty, p_);
        lines_.push_back(text_.keep(cutView(l.head, kNameBytes)));
        return true;
    }

    bool scoreLine(const TextLine& l) {
        // Any valid score line is at most 36 bytes; a longer one fails on its
        // length, so the head is always enough.
        const std::string_view s = l.length <= 36 ? l.head : std::string_view();
        const ScoreLineFault fault = l.length <= 36 ? checkScoreLine(s) : ScoreLineFault::BadShape;
        if (fault != ScoreLineFault::None) return fail(static_cast<LoadCode>(fault), p_);
        lines_.push_back(text_.keep(s));
        return true;
    }

    const LoadProgress& progress_;
    std::uint64_t size_;
    TextArena text_;
    std::vector<std::string_view> lines_;
    std::vector<std::string> indexEntries_;
    std::vector<int> entryDates_;  // the dates of indexEntries_
    bool inOrder_ = true;          // entryDates_ ascending
    std::unordered_map<int, std::size_t> where_;
    int p_ = 0;
    int records_ = 0;
    LoadResult result_;
};

}  // namespace

LoadResult readScoreBook(std::string_view bytes, ScoreBook& book, const LoadProgress& progress) {
    book.clear();
    ScoreFileParser parser(progress, bytes.size());
    parser.reserveFor(bytes.size());
    splitTextLines(bytes, parser);
    return parser.finish(book);
}

namespace {

// Reads the file as Shift-JIS. utf8 sees every byte that was read: a real
// Shift-JIS file fails it at its first Japanese character, after which
// feeding it costs nothing.
LoadResult loadShiftJis(const fs::path& path, ScoreBook& book, const LoadProgress& progress, Utf8Check& utf8,
                        std::uint64_t& bytesRead, std::string* bytes) {
    std::uint64_t size = 0;
    ScoreFileParser parser(progress, 0);
    LineSplitter splitter;
    bool started = false;
    bool more = true;
    const ReadStatus read = readFileChunks(
        path,
        [&](std::string_view chunk) {
            if (!started) {
                parser.begin(size);
                if (bytes) bytes->reserve(static_cast<std::size_t>(size));
                started = true;
            }
            if (bytes) bytes->append(chunk);
            utf8.feed(chunk);
            bytesRead += chunk.size();
            more = splitter.feed(chunk, parser);
            // A long first line is no date line: no need to read the rest of
            // a file that is no score file.
            if (more && parser.atFirstLine() && splitter.pendingLength() > kDateLineBytes + 1) {
                parser.firstLineIsNoDate();
                more = false;
            }
            return more;
        },
        &size);
    if (read != ReadStatus::Read) return {LoadStatus::CannotOpen, LoadCode::None, 0};
    if (more) splitter.finish(parser);
    return parser.finish(book);
}

constexpr std::string_view kUtf8Bom = "\xef\xbb\xbf";

// Reads the file as UTF-8, each line converted to Shift-JIS before the
// usual checks. Nothing when the file is no UTF-8 either.
std::optional<LoadResult> loadUtf8(const fs::path& path, ScoreBook& book, const LoadProgress& progress) {
    std::uint64_t size = 0;
    ScoreFileParser parser(progress, 0);
    LineSplitter splitter;
    Utf8Check utf8;
    bool started = false;
    bool parsing = true;
    bool hugeFirstLine = false;
    int lineNumber = 0;
    int noFormLine = 0;
    auto sink = [&](const TextLine& l) {
        ++lineNumber;
        std::string_view text = l.head;
        std::size_t length = l.length;
        if (lineNumber == 1 && text.starts_with(kUtf8Bom)) {
            text.remove_prefix(kUtf8Bom.size());
            length -= kUtf8Bom.size();
        }
        // A long line comes as its head only: without the character cut there.
        const std::size_t rest = length - text.size();
        if (rest > 0) text = text.substr(0, wholeUtf8Prefix(text));
        const std::optional<std::string> converted = utf8ToCp932(text);
        if (!converted) {
            noFormLine = lineNumber;
            return false;
        }
        return parser(TextLine{*converted, converted->size() + rest, l.end});
    };
    const ReadStatus read = readFileChunks(
        path,
        [&](std::string_view chunk) {
            if (!started) {
                parser.begin(size);
                started = true;
            }
            utf8.feed(chunk);
            if (!utf8.validSoFar()) return false;
            if (!parsing) return true;
            parsing = splitter.feed(chunk, sink);
            if (parsing && parser.atFirstLine() && splitter.pendingLength() > kUtf8Bom.size() + kDateLineBytes + 1) {
                parser.firstLineIsNoDate();
                hugeFirstLine = true;
                parsing = false;
                return false;
            }
            // After a fault the rest is read only to learn whether it is UTF-8.
            return true;
        },
        &size);
    if (read != ReadStatus::Read) return LoadResult{LoadStatus::CannotOpen, LoadCode::None, 0};
    if (!hugeFirstLine && !utf8.valid()) return std::nullopt;
    if (parsing) splitter.finish(sink);
    if (noFormLine > 0) {
        book.clear();
        return LoadResult{LoadStatus::BadContent, LoadCode::NoShiftJisForm, noFormLine, true};
    }
    LoadResult r = parser.finish(book);
    r.fromUtf8 = true;
    return r;
}

// Whether the file is Shift-JIS in its first `prefix` bytes and as a whole.
struct Cp932Verdict {
    bool prefix = false, whole = false;
};

std::optional<Cp932Verdict> checkCp932(const fs::path& path, std::uint64_t prefix) {
    Cp932Check check;
    Cp932Verdict verdict;
    std::uint64_t seen = 0;
    bool prefixTaken = false;
    const ReadStatus read = readFileChunks(path, [&](std::string_view chunk) {
        if (!prefixTaken && seen + chunk.size() >= prefix) {
            check.feed(chunk.substr(0, static_cast<std::size_t>(prefix - seen)));
            verdict.prefix = check.validSoFar();
            prefixTaken = true;
            check.feed(chunk.substr(static_cast<std::size_t>(prefix - seen)));
        } else {
            check.feed(chunk);
        }
        seen += chunk.size();
        return check.validSoFar();
    });
    if (read != ReadStatus::Read) return std::nullopt;
    if (!prefixTaken) verdict.prefix = check.validSoFar();
    verdict.whole = check.valid();
    return verdict;
}

}  // namespace

LoadResult loadScoreFile(const fs::path& path, ScoreBook& book, const LoadProgress& progress, std::string* bytes) {
    book.clear();
    if (bytes) bytes->clear();
    Utf8Check utf8;
    std::uint64_t bytesRead = 0;
    const LoadResult r = loadShiftJis(path, book, progress, utf8, bytesRead, bytes);
    // Only a file that is UTF-8 with some character beyond ASCII can be one
    // to convert; that is where the Shift-JIS check is worth a second read.
    if (r.status == LoadStatus::CannotOpen || !utf8.validSoFar() || !utf8.sawNonAscii()) return r;
    const std::optional<Cp932Verdict> sjis = checkCp932(path, bytesRead);
    // A fault found before any byte that is no Shift-JIS stands as it is.
    if (!sjis || sjis->whole || (r.status != LoadStatus::Loaded && sjis->prefix)) return r;
    ScoreBook converted;
    const std::optional<LoadResult> u = loadUtf8(path, converted, progress);
    if (!u || u->status == LoadStatus::CannotOpen) return r;
    book = std::move(converted);
    if (bytes) bytes->clear();
    return *u;
}

std::string loadErrorText(std::string_view pathText, LoadCode code, int line) {
    std::string text(pathText);
    text += score_file_text::kOfPath;
    text += '\n';
    if (code == LoadCode::TooLarge) {
        text += loadCodeText(code);
    } else if (line == 1 && code != LoadCode::NoShiftJisForm) {
        text += score_file_text::kWrongFormat;
    } else {
        text += std::to_string(line);
        text += score_file_text::kAtLine;
        text += loadCodeText(code);
    }
    return text;
}

// A key line is written as its date alone.
std::size_t scoreFileSize(const ScoreBook& book) {
    const auto& lines = book.lines();
    std::size_t total = 2 * lines.size();
    for (std::string_view l : lines) total += l.size();
    for (std::size_t at = 0; at < lines.size(); at += kLinesPerPage) {
        if (lines[at].size() > 8) total -= lines[at].size() - 8;
    }
    return total;
}

namespace {

// Written through a pointer, a page at a time: appending each of a big
// book's 35,000 lines to a string cost more than the bytes themselves.
// Returns the end.
char* writeScoreFile(const ScoreBook& book, char* p, const std::function<void(int, int)>& progress) {
    const auto& lines = book.lines();
    const std::size_t count = lines.size();
    auto put = [&p](std::string_view l) {
        if (!l.empty()) std::memcpy(p, l.data(), l.size());  // an empty line may have no data at all
        p += l.size();
        *p++ = '\r';
        *p++ = '\n';
    };
    for (std::size_t at = 0; at < count; at += kLinesPerPage) {
        if (progress) progress(static_cast<int>(at) + kLinesPerPage, static_cast<int>(count));
        put(lines[at].substr(0, 8));
        const std::size_t end = std::min(count, at + kLinesPerPage);
        for (std::size_t i = at + 1; i < end; ++i) put(lines[i]);
    }
    return p;
}

}  // namespace

std::string scoreFileBytes(const ScoreBook& book, const std::function<void(int, int)>& progress) {
    std::string out(scoreFileSize(book), '\0');
    out.resize(static_cast<std::size_t>(writeScoreFile(book, out.data(), progress) - out.data()));
    return out;
}

void appendScoreFileBytes(const ScoreBook& book, std::size_t size, std::string& out) {
    const std::size_t at = out.size();
    out.resize(at + size);
    out.resize(static_cast<std::size_t>(writeScoreFile(book, out.data() + at, {}) - out.data()));
}

std::string scoreFileCopy(const ScoreBook& book, const std::vector<int>& keyLinePositions) {
    const auto& lines = book.lines();
    std::string out;
    for (int at : keyLinePositions) {
        if (at < 0 || at + kLinesPerPage > book.lineCount()) continue;
        for (int i = at; i < at + kLinesPerPage; ++i) {
            const std::string_view line = lines[static_cast<std::size_t>(i)];
            if (i == at)
                out += line.substr(0, 8);
            else
                out += line;
            out += "\r\n";
        }
    }
    return out;
}

fs::path backupPathFor(const fs::path& path) {
    fs::path bak = path;
    bak.replace_extension(".bak");
    return bak;
}

SaveStatus saveScoreFile(const fs::path& path, const ScoreBook& book, FileSystem& files,
                         const std::function<void(int, int)>& progress, std::string* written) {
    const ReplaceRule rule{.backupFor = [](const fs::path& target) { return backupPathFor(target); }};
    if (written) written->clear();
    const auto bytes = [&] {
        std::string out = scoreFileBytes(book, progress);
        // A copy costs less than making the bytes again.
        if (written) *written = out;
        return out;
    };
    switch (replaceFile(path, bytes, rule, files)) {
        case ReplaceStatus::Replaced:
            return SaveStatus::Saved;
        case ReplaceStatus::ReplacedWithoutBackup:
            return SaveStatus::SavedWithoutBackup;
        // A folder, a device or a FIFO is no score file to be moved to ".bak".
        case ReplaceStatus::NotAFile:
        case ReplaceStatus::CannotCreate:
            return SaveStatus::CannotCreate;
        case ReplaceStatus::ReadOnly:
        case ReplaceStatus::Kept:
        case ReplaceStatus::WriteFailed:
            break;
    }
    return SaveStatus::WriteFailed;
}

}  // namespace pinzo
