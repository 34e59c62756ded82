#pragma once
// Where the settings live and when they move: the choice between the INI
// files and the key tree, the move from the previous major version, the
// backup of INI files, and the removal of settings on the user's request.

#include <filesystem>
#include <string>

#include "core/file_system.h"
#include "core/settings/settings_model.h"
#include "core/settings/settings_store.h"

namespace pinzo {

struct SettingsResult {
    bool ok = true;
    std::string message;  // UTF-8 text for the error box when !ok

    explicit operator bool() const { return ok; }
    static SettingsResult failed(const char* text) { return SettingsResult{false, text}; }
};

// The score file's path with the extension ".ini"; empty for an unnamed book.
std::filesystem::path scoreFileIniPath(const std::filesystem::path& scoreFile);

// Reads the score file's own settings file into settings as INI mode does;
// without such a file every key reads as missing.
void readScoreFileIni(const std::filesystem::path& scoreFile, ScoreFileSettings& settings,
                      FileSystem& files = FileSystem::real());

// Copies the subkeys of the previous version's key to their new names when
// the product key does not exist yet and the previous key does. The
// previous key is left as it is. True when something was copied.
bool movePreviousVersion(KeyTree& tree);

// The delete action that removes the product key itself, and with it the
// maker key when nothing else is left there.
inline constexpr int kDeleteAllTag = 8;

class SettingsService {
public:
    // INI mode is on for the whole run exactly when pinzo4.ini is in the
    // program folder now.
    SettingsService(std::filesystem::path programFolder, KeyTree& registry, FileSystem& files = FileSystem::real());

    bool iniMode() const { return iniMode_; }
    // The INI menu item: changes where this run writes, and is not stored.
    void setIniMode(bool on) { iniMode_ = on; }
    std::filesystem::path programIniPath() const;

    // In registry mode the previous version's settings are moved over first.
    ProgramSettings loadProgramSettings(const ProgramSettings& defaults);
    SettingsResult saveProgramSettings(ProgramSettings& settings);

    // scoreFile is the current score file, empty for an unnamed book.
    void loadScoreFileSettings(const std::filesystem::path& scoreFile, ScoreFileSettings& settings);
    SettingsResult saveScoreFileSettings(const std::filesystem::path& scoreFile, const ScoreFileSettings& settings);

    // Removes parts of the key tree by the delete action's tag 0..8, in
    // either mode; INI files are never touched.
    SettingsResult deleteSettings(int tag);

private:
    std::filesystem::path programFolder_;
    KeyTree& registry_;
    FileSystem& files_;
    bool iniMode_ = false;
};

}  // namespace pinzo
