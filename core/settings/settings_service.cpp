/*
 * Sends each load and save of settings either to INI files or to the key tree, and passes them to
 * the readers and writers of the settings model. The mode is set once at construction, from
 * whether the program INI file exists, and after that changes only through setIniMode; each load
 * and save branches on it. In key-tree mode every write goes to the product store and ends with a
 * commit, while INI mode builds a fresh IniStore per save and commits that. deleteSettings works
 * on the key tree whichever mode is on.
 */
#include "core/settings/settings_service.h"

#include <array>
#include <initializer_list>

#include "core/encoding.h"
#include "core/settings/ini_file.h"
#include "core/settings/settings_text.h"

namespace pinzo {

namespace fs = std::filesystem;

namespace {

// A UTF-8 literal that cannot be converted to Shift-JIS becomes the empty string.
std::string sjis(const char* utf8) { return utf8ToCp932(utf8).value_or(std::string()); }

using Names = std::initializer_list<const char*>;

// What each delete action removes, by its tag.
const std::array<Names, 8> kDeletedKeys{{
    {"Position", "ControlBar"},
    {"Color", "ScoreTable"},
    {"Chart", "ChartColor"},
    {"DataBase"},
    {"Entry"},
    {"Option"},
    {"History"},
    {"Setup", "Target"},
}};

}  // namespace

// replace_extension swaps only the last extension, so "a.b.c" becomes "a.b" followed by the INI
// extension.
fs::path scoreFileIniPath(const fs::path& scoreFile) {
    if (scoreFile.empty()) return {};
    fs::path ini = scoreFile;
    ini.replace_extension(settings_text::kScoreIniExtension);
    return ini;
}

bool movePreviousVersion(KeyTree& tree) {
    SettingsStore& product = tree.product();
    SettingsStore& previous = tree.previousProduct();
    // The move happens only on a first start of this version. If the product store already holds
    // anything, or the previous store is empty, nothing is touched and the result is false.
    if (product.hasSection("") || !previous.hasSection("")) return false;
    bool copied = false;
    for (const settings_text::MovedKey& k : settings_text::kMovedKeys) {
        const std::string from = sjis(k.from);
        // Old keys that are missing are skipped and do not end the loop.
        if (!previous.hasSection(from)) continue;
        // The first refused copy ends the loop, and the sections copied before it are still
        // committed below.
        if (!product.copySection(previous, from, k.to)) break;
        copied = true;
    }
    // Reading goes on with the defaults when the copy could not be kept.
    return product.commit() && copied;
}

SettingsService::SettingsService(fs::path programFolder, KeyTree& registry, FileSystem& files)
    : programFolder_(std::move(programFolder)), registry_(registry), files_(files) {
    // Checked here only; a program INI file created or deleted later in the run does not switch
    // the mode.
    iniMode_ = files_.exists(programIniPath());
}

fs::path SettingsService::programIniPath() const { return programFolder_ / settings_text::kProgramIniName; }

ProgramSettings SettingsService::loadProgramSettings(const ProgramSettings& defaults) {
    if (iniMode_) {
        IniStore ini = IniStore::open(programIniPath(), files_);
        return readProgramSettings(ini, StoreLayout::IniFile, defaults);
    }
    // The move's result is ignored because reading works either way: keys that were not moved take
    // their defaults.
    movePreviousVersion(registry_);
    return readProgramSettings(registry_.product(), StoreLayout::KeyTree, defaults);
}

SettingsResult SettingsService::saveProgramSettings(ProgramSettings& settings) {
    if (iniMode_) {
        // The file is written anew, so keys this version no longer writes go.
        IniStore ini(programIniPath(), files_);
        // The commit is skipped when writing stops early.
        if (!writeProgramSettings(ini, StoreLayout::IniFile, settings) || !ini.commit()) {
            return SettingsResult::failed(settings_text::kCannotWrite);
        }
        return {};
    }
    SettingsStore& product = registry_.product();
    const bool written = writeProgramSettings(product, StoreLayout::KeyTree, settings);
    // What was written before a failure stays written.
    const bool kept = product.commit();
    // A failed write and a failed commit both give the same message.
    if (!written || !kept) return SettingsResult::failed(settings_text::kCannotWrite);
    return {};
}

void readScoreFileIni(const fs::path& scoreFile, ScoreFileSettings& settings, FileSystem& files) {
    const fs::path iniPath = scoreFileIniPath(scoreFile);
    // A score file named *.ini is no settings file of its own: defaults.
    const bool usable = !iniPath.empty() && !samePath(iniPath, scoreFile);
    IniStore ini = usable ? IniStore::open(iniPath, files) : IniStore();
    // Because settings is read into, the chart colours keep their present values for each key that
    // is missing.
    readScoreFileSettings(ini, StoreLayout::IniFile, settings);
}

void SettingsService::loadScoreFileSettings(const fs::path& scoreFile, ScoreFileSettings& settings) {
    if (iniMode_) {
        readScoreFileIni(scoreFile, settings, files_);
        return;
    }
    // In key-tree mode scoreFile is not used, so every score file shares the one set of values in
    // the product store.
    readScoreFileSettings(registry_.product(), StoreLayout::KeyTree, settings);
}

SettingsResult SettingsService::saveScoreFileSettings(const fs::path& scoreFile, const ScoreFileSettings& settings) {
    if (iniMode_) {
        // An unnamed book in INI mode writes nothing and counts as success.
        if (scoreFile.empty()) return {};
        // The score file itself is never replaced: a score file named *.ini
        // has no settings file of its own, and one named *.~in no backup.
        IniStore ini(scoreFileIniPath(scoreFile), files_, scoreFile);
        if (!writeScoreFileSettings(ini, StoreLayout::IniFile, settings) || !ini.commit()) {
            return SettingsResult::failed(settings_text::kCannotWrite);
        }
        return {};
    }
    SettingsStore& product = registry_.product();
    const bool written = writeScoreFileSettings(product, StoreLayout::KeyTree, settings);
    const bool kept = product.commit();
    if (!written || !kept) return SettingsResult::failed(settings_text::kCannotWrite);
    return {};
}

SettingsResult SettingsService::deleteSettings(int tag) {
    // Tags outside 0..8 fail without touching the store.
    if (tag < 0 || tag > kDeleteAllTag) return SettingsResult::failed(settings_text::kCannotDelete);
    SettingsStore& product = registry_.product();
    bool ok = true;
    if (tag == kDeleteAllTag) {
        // The steps run in order and stop at the first failure. The whole product store is removed
        // and committed before the maker key is checked for being empty.
        ok = product.removeSection("") && product.commit() && registry_.removeMakerKeyIfEmpty();
    } else {
        // The tag indexes kDeletedKeys; for example, tag 7 removes "Setup" and "Target".
        for (const char* key : kDeletedKeys[static_cast<std::size_t>(tag)]) {
            if (!product.removeSection(key)) {
                ok = false;
                break;
            }
        }
        // commit() is written first so that it always runs, which keeps the sections removed
        // before a failure removed.
        ok = product.commit() && ok;
    }
    if (!ok) return SettingsResult::failed(settings_text::kCannotDelete);
    return {};
}

}  // namespace pinzo
