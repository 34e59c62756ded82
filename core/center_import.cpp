/*
 * Reads a centre-name import file, one name per line, either from bytes in memory or from a file
 * read in chunks, and merges the names into the front of a centre list. Both reading routes feed
 * their lines to one NameLines object, which counts them, keeps each name and turns the result
 * into an ImportStatus. importCentreList reads the file first and merges only on Imported, so a
 * failed or oversized read leaves the list as it was. Names are compared with letter case folded
 * through foldedChar.
 */
#include "core/center_import.h"

#include <algorithm>

#include "core/file_system.h"
#include "core/score_book.h"
#include "core/text_lines.h"

namespace pinzo {

namespace {

// Collects the names line by line and stops at the first line too many.
class NameLines {
public:
    // The caller's vector is held by reference and cleared at once, so no names from an earlier
    // call survive into this result.
    explicit NameLines(std::vector<std::string>& names) : names_(names) { names_.clear(); }

    bool line(const TextLine& l) {
        if (++count_ > kMaxImportLines) {
            tooMany_ = true;
            return false;
        }
        // A file with CR-only line ends gives one line with CRs inside.
        names_.push_back(cutBytes(withoutLineBreaks(l.head), kNameBytes));
        return true;
    }

    // On overflow the names already kept are dropped, so the caller never gets a partial list.
    // NothingRead comes only when no line was stored at all; blank lines are stored as empty
    // names.
    ImportStatus status() {
        if (tooMany_) {
            names_.clear();
            return ImportStatus::TooManyLines;
        }
        return names_.empty() ? ImportStatus::NothingRead : ImportStatus::Imported;
    }

private:
    std::vector<std::string>& names_;
    int count_ = 0;
    bool tooMany_ = false;
};

}  // namespace

ImportStatus parseCentreNames(std::string_view bytes, std::vector<std::string>& names) {
    NameLines lines(names);
    splitTextLines(bytes, [&](const TextLine& l) { return lines.line(l); });
    return lines.status();
}

ImportStatus readCentreNames(const std::filesystem::path& path, std::vector<std::string>& names) {
    NameLines lines(names);
    // The check comes after NameLines is built, so names is cleared even for an empty path.
    if (path.empty()) return ImportStatus::NothingRead;
    LineSplitter splitter;
    const auto sink = [&](const TextLine& l) { return lines.line(l); };
    bool more = true;
    // more is false once the sink has refused a line, and returning it also stops the chunk
    // reader.
    const ReadStatus read = readFileChunks(path, [&](std::string_view chunk) {
        more = splitter.feed(chunk, sink);
        return more;
    });
    // A read fault discards any names taken from earlier chunks.
    if (read != ReadStatus::Read) {
        names.clear();
        return ImportStatus::CannotOpen;
    }
    // The last line without a line end is flushed only when the splitter was not stopped; after a
    // stop, flushing would add a line past the limit.
    if (more) splitter.finish(sink);
    return lines.status();
}

namespace {

// Folds one character's bytes to a comparable code: upper case letters of
// ASCII and of the full-width rows become their lower case forms.
unsigned foldedChar(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Only a lead byte with a byte after it forms a two-byte code; a lead byte at the very end is
    // folded as a single byte.
    if (isLeadByte(c) && i + 1 < s.size()) {
        unsigned code = c << 8 | static_cast<unsigned char>(s[i + 1]);
        i += 2;
        if (code >= 0x8260 && code <= 0x8279)
            code += 0x21;  // Ａ-Ｚ -> ａ-ｚ
        else if (code >= 0x839f && code <= 0x83b6)
            code += 0x20;                             // Α-Ω -> α-ω
        else if (code >= 0x8440 && code <= 0x8460) {  // А-Я -> а-я (0x847f is unused)
            code += 0x30;
            // Worked example: 0x844e + 0x30 = 0x847e stays, while 0x844f + 0x30 = 0x847f is
            // stepped to 0x8480.
            if (code >= 0x847f) ++code;
        }
        return code;
    }
    ++i;
    return (c >= 'A' && c <= 'Z') ? c + 0x20u : c;
}

}  // namespace

// Each side advances by its own character width, and the final check makes a name that is only a
// prefix of the other unequal.
bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (foldedChar(a, i) != foldedChar(b, j)) return false;
    }
    return i == a.size() && j == b.size();
}

// q is the next insertion point, so the names keep file order at the top. Example: list {A, B},
// names {b, C}: B is erased and b inserted at 0, giving {b, A}; C goes to index 1, giving {b, C,
// A}.
void mergeCentreNames(std::vector<std::string>& list, const std::vector<std::string>& names) {
    std::size_t q = 0;
    for (const std::string& name : names) {
        // Empty lines take no slot and do not advance q.
        if (name.empty()) continue;
        const auto found =
            std::find_if(list.begin(), list.end(), [&](const std::string& s) { return sameNameIgnoringCase(s, name); });
        if (found != list.end()) list.erase(found);
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(q, list.size())), name);
        ++q;
    }
    // Trimming drops the names nearest the end, those not moved up by this import.
    if (list.size() > static_cast<std::size_t>(kMaxCentreNames)) list.resize(kMaxCentreNames);
}

ImportStatus importCentreList(const std::filesystem::path& path, std::vector<std::string>& list) {
    std::vector<std::string> names;
    const ImportStatus status = readCentreNames(path, names);
    if (status == ImportStatus::Imported) mergeCentreNames(list, names);
    return status;
}

}  // namespace pinzo
