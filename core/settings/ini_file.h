#pragma once
// Windows INI files in their ANSI (Shift-JIS) form, read and written here
// because the toolkit's own INI support knows only UTF-8. Names compare
// without regard to the case of ASCII letters, as Windows compares them.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/file_system.h"
#include "core/settings/settings_store.h"

namespace pinzo {

class IniDocument {
public:
    // Lines end in LF or CR LF; "[name]" opens a section, "key=value" is a
    // value, lines starting with ";" are comments. Blanks around names and
    // values and one pair of quotes around a value are not part of them.
    // Values above the first section belong to the top level ("").
    static IniDocument parse(std::string_view bytes);
    // CR LF lines; values that would lose blanks or quotes are quoted.
    std::string bytes() const;

    const std::string* find(std::string_view section, std::string_view key) const;
    // False for a name or value that a line cannot hold (a line break, a
    // "=" in a key, a "]" in a section name).
    bool set(std::string_view section, std::string_view key, std::string_view value);
    bool hasSection(std::string_view section) const;
    std::vector<std::string> sectionNames() const;
    std::vector<std::string> keys(std::string_view section) const;
    void removeSection(std::string_view section);

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    // Names are found through an index of their folded forms, so that a
    // file of many keys reads in linear time.
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        std::unordered_map<std::string, std::size_t> index;

        const Entry* find(std::string_view key) const;
        // The entry of that key, added with an empty value when missing.
        Entry& at(std::string_view key, bool& added);
    };
    Section* section(std::string_view name);
    const Section* section(std::string_view name) const;
    // The position of the section, added without values when missing.
    std::size_t sectionIndex(std::string_view name);
    void reindex();

    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> index_;
};

// True when the names are equal apart from the case of ASCII letters; the
// second byte of a double-byte character is never folded.
bool sameName(std::string_view a, std::string_view b);
// The form of a name that sameName compares: equal exactly for equal names.
std::string foldedName(std::string_view name);

// Writes a new INI file in place of `path`: the new text goes to a temporary
// file beside it, the previous file becomes the backup (extension ".~in",
// replacing an older backup), then the new file is renamed into place.
// Whatever fails, the previous file stays as it was. `keep` is a file that
// must never be replaced or deleted, such as the score file itself. A
// `secret` file (one holding the entry password) and its backup are readable
// by the owner alone; otherwise the new file keeps the old one's permissions.
bool saveIniFile(const std::filesystem::path& path, std::string_view bytes, FileSystem& files,
                 const std::filesystem::path& keep = {}, bool secret = false);

// pinzo4.ini -> pinzo4.~in
std::filesystem::path iniBackupPathFor(const std::filesystem::path& path);

// A settings store over one INI file. Sections are flat: "DataBase\DB1" is
// simply a section of that name, and the sections below "a" are those whose
// name begins with "a\".
class IniStore : public SettingsStore {
public:
    // A store without a file keeps its values in memory only.
    IniStore() = default;
    // Starts empty; commit() writes the file anew.
    explicit IniStore(std::filesystem::path path, FileSystem& files = FileSystem::real(),
                      std::filesystem::path keep = {});
    // Reads the file; a missing or unreadable file reads as empty.
    static IniStore open(const std::filesystem::path& path, FileSystem& files = FileSystem::real());

    const std::filesystem::path& path() const { return path_; }
    const IniDocument& document() const { return doc_; }

    std::optional<std::string> find(std::string_view section, std::string_view key) override;
    bool put(std::string_view section, std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view section, std::string_view key) override;
    bool hasSection(std::string_view section) override;
    std::vector<std::string> keys(std::string_view section) override;
    std::vector<std::string> sections(std::string_view section) override;
    bool removeSection(std::string_view section) override;
    bool commit() override;

private:
    std::filesystem::path path_;
    FileSystem* files_ = &FileSystem::real();
    std::filesystem::path keep_;
    IniDocument doc_;
};

}  // namespace pinzo
