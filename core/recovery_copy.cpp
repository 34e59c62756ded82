#include "core/recovery_copy.h"

#include <system_error>

namespace pinzo {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view kFirstLine = "PINZO-RECOVERY 1\n";

// The next line of text without its LF; nothing when no LF ends it.
std::optional<std::string_view> takeLine(std::string_view& text) {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return line;
}
}  // namespace

std::string recoveryBytes(const RecoveryCopy& copy) {
    return std::string(kFirstLine) + copy.bookPath + "\n" + copy.savedAt + "\n" + copy.bookBytes;
}

std::optional<RecoveryCopy> parseRecovery(std::string_view bytes) {
    if (bytes.substr(0, kFirstLine.size()) != kFirstLine) return std::nullopt;
    bytes.remove_prefix(kFirstLine.size());
    const auto path = takeLine(bytes);
    const auto time = path ? takeLine(bytes) : std::nullopt;
    if (!time) return std::nullopt;
    return RecoveryCopy{std::string(*path), std::string(*time), std::string(bytes)};
}

bool writeRecovery(const fs::path& path, const RecoveryCopy& copy, FileSystem& files) {
    const ReplaceRule rule{.perms = fs::perms::owner_read | fs::perms::owner_write};
    return replaced(replaceFile(path, [&] { return recoveryBytes(copy); }, rule, files));
}

std::optional<RecoveryCopy> readRecovery(const fs::path& path) {
    std::string bytes;
    if (readWholeFile(path, bytes) != ReadStatus::Read) return std::nullopt;
    return parseRecovery(bytes);
}

}  // namespace pinzo
