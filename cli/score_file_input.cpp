/*
 * Maps the result of loading a score file to the command line's exit codes and messages, and reads
 * the score file's INI settings only when asked.
 */
#include "cli/score_file_input.h"

#include <cstdio>

#include "core/file_system.h"
#include "core/score_file.h"
#include "core/settings/settings_service.h"

namespace pinzo::cli {

std::optional<int> loadBook(const std::string& path, ScoreBook& book) {
    const LoadResult r = loadScoreFile(pathFromUtf8(path), book);
    // Success is the empty optional; CannotOpen gives 2, and bad content gives 1 with the error's
    // code and line in the message.
    switch (r.status) {
        case LoadStatus::Loaded:
            // On stderr, so that what a command prints stays as scripts read it.
            if (r.fromUtf8) std::fprintf(stderr, "%s\n", score_file_text::kOpenedFromUtf8);
            return std::nullopt;
        case LoadStatus::CannotOpen:
            std::fprintf(stderr, "%s\n", score_file_text::kCannotRead);
            return kExitCannotOpen;
        case LoadStatus::BadContent:
            std::fprintf(stderr, "%s\n", loadErrorText(path, r.code, r.line).c_str());
            return kExitBox;
    }
    // Reached only for a status outside the three cases.
    return kExitBox;
}

ScoreFileSettings scoreFileSettings(const std::string& path, bool readIni) {
    ScoreFileSettings settings;
    if (readIni) readScoreFileIni(pathFromUtf8(path), settings);
    return settings;
}

}  // namespace pinzo::cli
