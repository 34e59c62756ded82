#pragma once
// What a score file was when the window read or wrote it, to see before the
// next save whether another program (a second window, a sync tool) has
// changed it since.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace pinzo {

struct FileFingerprint {
    bool exists = false;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // the file time's count, only to tell versions apart
    std::uint64_t hash = 0;     // of every byte
    // The same contents; the time alone (a copy that kept the bytes) is no change.
    bool sameContents(const FileFingerprint& o) const { return exists == o.exists && size == o.size && hash == o.hash; }
};

std::uint64_t bytesHash(std::string_view bytes);
// A file that cannot be read counts as missing.
FileFingerprint fingerprintOf(const std::filesystem::path& path);
// Whether the file's contents are no longer those of the fingerprint.
inline bool changedSince(const std::filesystem::path& path, const FileFingerprint& then) {
    return !fingerprintOf(path).sameContents(then);
}
// The file as just written from bytes.
FileFingerprint fingerprintOfWritten(const std::filesystem::path& path, std::string_view bytes);

}  // namespace pinzo
