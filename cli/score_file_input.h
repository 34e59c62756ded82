#pragma once
// What every subcommand that takes a score file shares: loading the book as
// `check` does, and the score file's own settings file (same path, ".ini"),
// read as the program's INI mode reads it unless "--no-ini" is given.

#include <optional>
#include <string>

#include "core/score_book.h"
#include "core/settings/settings_model.h"

namespace pinzo::cli {

inline constexpr int kExitBox = 1;         // the text a window shows in a box
inline constexpr int kExitCannotOpen = 2;  // the score file cannot be opened
inline constexpr int kExitUsage = 64;      // bad options or values

inline constexpr const char* kNoIniOption = "--no-ini";

// path is UTF-8, as the arguments are.
// Loads the score file. On failure prints the program's message on stderr
// and returns the exit code; a file read converted from UTF-8 is told on
// stderr as well.
std::optional<int> loadBook(const std::string& path, ScoreBook& book);

// The score file's own settings, or the defaults with readIni false or
// without such a file.
ScoreFileSettings scoreFileSettings(const std::string& path, bool readIni);

}  // namespace pinzo::cli
