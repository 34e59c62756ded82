#pragma once
// The copy of a book with unsaved changes that a crash or a power cut must
// not take: written after each edit, gone after a save or a deliberate
// discard, offered at the next start.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/file_system.h"

namespace pinzo {

class ScoreBook;

struct RecoveryCopy {
    std::string bookPath;  // UTF-8; empty for a book without a file yet
    std::string savedAt;   // "2026/12/14 03:55", as the offer shows it
    std::string bookBytes;  // the score file as it would be saved
    // The file as the window last read or wrote it: what the recovered
    // days were changes to. Nothing for a book without a file, and in a
    // copy written before it was kept.
    std::optional<std::string> baseBytes;
    bool operator==(const RecoveryCopy&) const = default;
};

// The copy's file: a first line of its own, the path, the time, the
// lengths of the two books, then the score file's bytes unchanged and the
// base's. A copy of the first form (path, time, book to the end) is read
// as well.
std::string recoveryBytes(const RecoveryCopy& copy);
// Nothing for a file that is no such copy.
std::optional<RecoveryCopy> parseRecovery(std::string_view bytes);

// Written whole or not at all, readable by the user alone.
bool writeRecovery(const std::filesystem::path& path, const RecoveryCopy& copy, FileSystem& files = FileSystem::real());
// The same for the book as it would be saved, its bytes made straight into
// the copy's (an edit of a big book writes a copy each time); no base: null.
bool writeRecovery(const std::filesystem::path& path, std::string_view bookPath, std::string_view savedAt,
                   const ScoreBook& book, const std::string* baseBytes, FileSystem& files);
std::optional<RecoveryCopy> readRecovery(const std::filesystem::path& path);

}  // namespace pinzo
