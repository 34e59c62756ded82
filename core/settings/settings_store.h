#pragma once
// The section/key/value store that both settings back-ends offer: the INI
// files of INI mode and the per-user key tree of registry mode.
//
// Section paths separate their levels with "\" ("DataBase\DB1"); the empty
// path is the top level, where the key tree keeps the `Main` values.
// Sections, keys and values are Shift-JIS (CP932) bytes, like the score book.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/colour.h"

namespace pinzo {

// Reads a number the way the settings have always been read: optional
// blanks, a sign and decimal digits, or "$"/"0x" with hex digits (which may
// fill all 32 bits). Nothing for any other text or a number out of range.
std::optional<int> parseInteger(std::string_view text);

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::optional<std::string> find(std::string_view section, std::string_view key) = 0;
    // The stored value read as a number; nothing when missing or not a number.
    virtual std::optional<int> findInteger(std::string_view section, std::string_view key);
    // False when the value cannot be stored.
    virtual bool put(std::string_view section, std::string_view key, std::string_view value) = 0;
    virtual bool putInteger(std::string_view section, std::string_view key, int value);

    virtual bool hasKey(std::string_view section, std::string_view key) = 0;
    // A section exists while it holds a value or a section below it; the
    // empty path asks whether the store holds anything at all.
    virtual bool hasSection(std::string_view section) = 0;
    virtual std::vector<std::string> keys(std::string_view section) = 0;
    // Names of the sections directly below, without the parent's path.
    virtual std::vector<std::string> sections(std::string_view section) = 0;
    // Removes the section with everything below it; the empty path removes
    // the whole store. A section that is not there is no error.
    virtual bool removeSection(std::string_view section) = 0;
    // Copies every value and section below `from` in source to `to` here.
    virtual bool copySection(SettingsStore& source, std::string_view from, std::string_view to);
    // Makes the changes so far lasting; false when they could not be kept.
    virtual bool commit() = 0;

    // Typed access with the defaults of the settings tables. Strings come
    // without CR and LF, so that every one can be written back.
    std::string readString(std::string_view section, std::string_view key, std::string_view def = {});
    int readInteger(std::string_view section, std::string_view key, int def);
    // Any non-zero number is true.
    bool readBool(std::string_view section, std::string_view key, bool def);
    // A text that is no colour gives the default.
    Colour readColour(std::string_view section, std::string_view key, Colour def);
    bool writeString(std::string_view section, std::string_view key, std::string_view value) {
        return put(section, key, value);
    }
    bool writeInteger(std::string_view section, std::string_view key, int value) {
        return putInteger(section, key, value);
    }
    bool writeBool(std::string_view section, std::string_view key, bool value) {
        return put(section, key, value ? "1" : "0");
    }
    bool writeColour(std::string_view section, std::string_view key, Colour value) {
        return put(section, key, colourToText(value));
    }
};

// "a\b" for a section b below a; a is left out when empty.
std::string sectionPath(std::string_view parent, std::string_view child);

// Registry mode: the per-user key tree under the maker's key, which holds
// the product key and, from the previous major version, its key.
class KeyTree {
public:
    virtual ~KeyTree() = default;
    virtual SettingsStore& product() = 0;          // \Software\ぱらみ\ピンゾー4
    virtual SettingsStore& previousProduct() = 0;  // \Software\ぱらみ\ピンゾー
    // Removes the maker key when nothing is left below it. True when the
    // key is gone or still holds something; false when removing failed.
    virtual bool removeMakerKeyIfEmpty() = 0;
};

}  // namespace pinzo
