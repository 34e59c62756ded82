/*
 * Fingerprints a file by size, modification time and a 64-bit hash of its bytes, to tell whether
 * its contents changed. fingerprintOf streams the file through readFileChunks, and
 * fingerprintOfWritten builds the same fingerprint from bytes just written without reading them
 * back.
 */
#include "core/file_fingerprint.h"

#include <system_error>

#include "core/file_system.h"

namespace pinzo {

namespace fs = std::filesystem;

namespace {
constexpr std::uint64_t kOffset = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

// XORs in each byte, then multiplies by kPrime. It works byte by byte, so hashing in chunks gives
// the same value as hashing the whole text at once.
std::uint64_t addBytes(std::uint64_t h, std::string_view bytes) {
    for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * kPrime;
    return h;
}

std::int64_t modifiedOf(const fs::path& path) {
    std::error_code ec;
    const auto t = fs::last_write_time(path, ec);
    return ec ? 0 : static_cast<std::int64_t>(t.time_since_epoch().count());
}
}  // namespace

std::uint64_t bytesHash(std::string_view bytes) { return addBytes(kOffset, bytes); }

FileFingerprint fingerprintOf(const fs::path& path) {
    FileFingerprint f;
    f.hash = kOffset;
    std::uint64_t size = 0;
    const ReadStatus status = readFileChunks(path, [&](std::string_view chunk) {
        f.hash = addBytes(f.hash, chunk);
        f.size += chunk.size();
        return true;
    }, &size);
    // A failed read gives the default fingerprint, with exists false and every number 0.
    if (status != ReadStatus::Read) return {};
    f.exists = true;
    f.modified = modifiedOf(path);
    return f;
}

FileFingerprint fingerprintOfWritten(const fs::path& path, std::string_view bytes) {
    // Matches fingerprintOf of the same bytes, since bytesHash starts from kOffset too.
    return {true, bytes.size(), modifiedOf(path), bytesHash(bytes)};
}

}  // namespace pinzo
