/*
 * Builds the shared behaviour of every settings store on top of its find and put: number parsing,
 * typed reads with defaults, integer writes and recursive copying between stores. Each typed read
 * goes through find, so a missing key and an unreadable value both fall back to the caller's
 * default.
 */
#include "core/settings/settings_store.h"

#include <cstdint>
#include <limits>

#include "core/text_lines.h"

namespace pinzo {

std::optional<int> parseInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    // The sign comes before the hex prefix, so "-$10" gives -16.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Empty text, or a sign or prefix with nothing after it ("-", "$"), is rejected. Trailing
    // blanks fail in the loop below.
    if (i == text.size()) return std::nullopt;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        // Checking after each digit keeps value within 32 bits, so the 64-bit multiply can never
        // overflow.
        if (value > 0xffffffffull) return std::nullopt;
    }
    if (base == 10) {
        // Decimal text accepts -2147483648..2147483647. "2147483648" fails, while "-2147483648"
        // passes because the negation happens in 64 bits.
        const std::uint64_t limit = negative ? 0x80000000ull : 0x7fffffffull;
        if (value > limit) return std::nullopt;
        const auto v = static_cast<std::int64_t>(value);
        return static_cast<int>(negative ? -v : v);
    }
    // Hex fills all 32 bits: "$FF000000" is a negative number.
    auto bits = static_cast<std::uint32_t>(value);
    // A negative hex value is negated in two's complement, so "-$1" and "$FFFFFFFF" both give -1.
    if (negative) bits = ~bits + 1u;
    return static_cast<int>(static_cast<std::int32_t>(bits));
}

std::optional<int> SettingsStore::findInteger(std::string_view section, std::string_view key) {
    const std::optional<std::string> text = find(section, key);
    if (!text) return std::nullopt;
    return parseInteger(*text);
}

// std::to_string writes plain decimal, which parseInteger reads back unchanged.
bool SettingsStore::putInteger(std::string_view section, std::string_view key, int value) {
    return put(section, key, std::to_string(value));
}

// Values are copied first, then each child section recursively, stopping at the first refused put.
// A key that is listed but then not found is skipped.
bool SettingsStore::copySection(SettingsStore& source, std::string_view from, std::string_view to) {
    for (const std::string& key : source.keys(from)) {
        const std::optional<std::string> value = source.find(from, key);
        if (value && !put(to, key, *value)) return false;
    }
    for (const std::string& child : source.sections(from)) {
        if (!copySection(source, sectionPath(from, child), sectionPath(to, child))) return false;
    }
    return true;
}

std::string SettingsStore::readString(std::string_view section, std::string_view key, std::string_view def) {
    const std::optional<std::string> value = find(section, key);
    // A value with a CR or LF could never be written to an INI file again.
    return value ? withoutLineBreaks(*value) : std::string(def);
}

int SettingsStore::readInteger(std::string_view section, std::string_view key, int def) {
    return findInteger(section, key).value_or(def);
}

// Any parsed number other than 0 is true, including "2" and "-1"; text that is not a number gives
// def.
bool SettingsStore::readBool(std::string_view section, std::string_view key, bool def) {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

Colour SettingsStore::readColour(std::string_view section, std::string_view key, Colour def) {
    const std::optional<std::string> text = find(section, key);
    if (!text) return def;
    // A present key with an unreadable colour gives def, the same as a missing key.
    return colourFromText(*text).value_or(def);
}

std::string sectionPath(std::string_view parent, std::string_view child) {
    // For example, sectionPath("", "DB1") gives "DB1" and sectionPath("DataBase", "DB1") gives
    // "DataBase\DB1", so top-level paths never start with a separator.
    if (parent.empty()) return std::string(child);
    std::string path(parent);
    path += '\\';
    path += child;
    return path;
}

}  // namespace pinzo
