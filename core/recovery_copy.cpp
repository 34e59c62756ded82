/*
 * Builds and reads the recovery copy's file: text lines for the form marker, the book path, the
 * time, the book's length and the base's length or "-", then the book's bytes and the base's bytes
 * back to back. Both writers use recoveryHeader, so they write the second form; parseRecovery also
 * accepts the first form, whose book runs to the end of the file.
 */
#include "core/recovery_copy.h"

#include "core/score_file.h"

#include <algorithm>
#include <system_error>

namespace pinzo {

namespace fs = std::filesystem;

namespace {
// Both first lines are 17 bytes long, so parseRecovery can drop either one with kFirstLine.size().
constexpr std::string_view kFirstLine = "PINZO-RECOVERY 1\n";
constexpr std::string_view kSecondForm = "PINZO-RECOVERY 2\n";

// The next line of text without its LF; nothing when no LF ends it.
std::optional<std::string_view> takeLine(std::string_view& text) {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return line;
}

constexpr long long kNoLength = -1;
constexpr long long kBadLength = -2;

// A length written in decimal, or "-" for none.
long long lengthOf(std::optional<std::string_view> line) {
    if (!line) return kBadLength;
    if (*line == "-") return kNoLength;
    // At most twelve digits keep v below 10^12, so the sum cannot overflow; an empty line is not a
    // length.
    if (line->empty() || line->size() > 12) return kBadLength;
    long long v = 0;
    for (char c : *line) {
        if (c < '0' || c > '9') return kBadLength;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string recoveryHeader(std::string_view bookPath, std::string_view savedAt, std::size_t bookSize,
                           const std::string* base) {
    std::string out(kSecondForm);
    out.append(bookPath).append("\n").append(savedAt).append("\n").append(std::to_string(bookSize)).append("\n");
    // A base of 0 bytes is written as "0", not "-"; only a missing base reads back as nothing.
    out.append(base ? std::to_string(base->size()) : std::string("-")).append("\n");
    return out;
}

}  // namespace

std::string recoveryBytes(const RecoveryCopy& copy) {
    const std::string* base = copy.baseBytes ? &*copy.baseBytes : nullptr;
    std::string out = recoveryHeader(copy.bookPath, copy.savedAt, copy.bookBytes.size(), base);
    out.reserve(out.size() + copy.bookBytes.size() + (base ? base->size() : 0));
    out += copy.bookBytes;
    if (base) out += *base;
    return out;
}

std::optional<RecoveryCopy> parseRecovery(std::string_view bytes) {
    const bool second = bytes.substr(0, kSecondForm.size()) == kSecondForm;
    if (!second && bytes.substr(0, kFirstLine.size()) != kFirstLine) return std::nullopt;
    bytes.remove_prefix(kFirstLine.size());
    const auto path = takeLine(bytes);
    const auto time = path ? takeLine(bytes) : std::nullopt;
    if (!time) return std::nullopt;
    if (!second) return RecoveryCopy{std::string(*path), std::string(*time), std::string(bytes), std::nullopt};
    const auto bookLine = takeLine(bytes);
    const long long book = lengthOf(bookLine);
    // The base line is read only when a book line was read; a missing line of either kind gives
    // kBadLength, and only the base may be "-".
    const long long base = bookLine ? lengthOf(takeLine(bytes)) : kBadLength;
    if (book < 0 || base == kBadLength) return std::nullopt;
    // A copy cut short (or grown) is no copy: its days cannot be trusted.
    const auto bookSize = static_cast<std::size_t>(book);
    // Example: book 100 and base 40 need exactly 140 bytes after the header; book 100 with base
    // "-" needs exactly 100.
    if (bookSize + static_cast<std::size_t>(std::max(base, 0LL)) != bytes.size()) return std::nullopt;
    RecoveryCopy copy{std::string(*path), std::string(*time), std::string(bytes.substr(0, bookSize)), std::nullopt};
    if (base != kNoLength) copy.baseBytes = std::string(bytes.substr(bookSize));
    return copy;
}

bool writeRecovery(const fs::path& path, const RecoveryCopy& copy, FileSystem& files) {
    const ReplaceRule rule{.perms = fs::perms::owner_read | fs::perms::owner_write};
    return replaced(replaceFile(path, [&] { return recoveryBytes(copy); }, rule, files));
}

bool writeRecovery(const fs::path& path, std::string_view bookPath, std::string_view savedAt, const ScoreBook& book,
                   const std::string* baseBytes, FileSystem& files) {
    const ReplaceRule rule{.perms = fs::perms::owner_read | fs::perms::owner_write};
    return replaced(replaceFile(
        path,
        [&] {
            // The size is worked out once: it sets the reserve and goes to appendScoreFileBytes,
            // so the buffer holds the header, the book and the base without growing.
            const std::size_t bookSize = scoreFileSize(book);
            std::string out = recoveryHeader(bookPath, savedAt, bookSize, baseBytes);
            out.reserve(out.size() + bookSize + (baseBytes ? baseBytes->size() : 0));
            appendScoreFileBytes(book, bookSize, out);
            if (baseBytes) out += *baseBytes;
            return out;
        },
        rule, files));
}

std::optional<RecoveryCopy> readRecovery(const fs::path& path) {
    std::string bytes;
    // Any read result other than Read gives nothing, the same as a file that is not a copy.
    if (readWholeFile(path, bytes) != ReadStatus::Read) return std::nullopt;
    return parseRecovery(bytes);
}

}  // namespace pinzo
