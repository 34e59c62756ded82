/*
 * Converts colours to and from the text the settings store keeps. colourToText scans the name
 * table in order and returns the first name whose value matches, else "$" and eight uppercase hex
 * digits. colourFromText tries every name first, ignoring ASCII letter case, and only then hands
 * the text to parseInteger, so a name always wins over a number.
 */
#include "core/settings/colour.h"

#include <array>
#include <cstdio>

#include "core/settings/settings_store.h"

namespace pinzo {

namespace {

struct NamedColour {
    std::uint32_t value;
    const char* name;
};

// The high byte that marks a system colour; each system entry below ORs its index into it.
constexpr std::uint32_t kSystem = 0xFF000000;

// The toolkit's named colours, in its own order: when two names share a
// value, the first one is the name that is written.
constexpr std::array<NamedColour, 52> kNamed{{
    {0x000000, "clBlack"},
    {0x000080, "clMaroon"},
    {0x008000, "clGreen"},
    {0x008080, "clOlive"},
    {0x800000, "clNavy"},
    {0x800080, "clPurple"},
    {0x808000, "clTeal"},
    {0x808080, "clGray"},
    {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},
    {0x00FF00, "clLime"},
    {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},
    {0xFF00FF, "clFuchsia"},
    {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},
    {0xC0DCC0, "clMoneyGreen"},
    {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},
    {0xA4A0A0, "clMedGray"},
    {kSystem | 10, "clActiveBorder"},
    {kSystem | 2, "clActiveCaption"},
    {kSystem | 12, "clAppWorkSpace"},
    {kSystem | 1, "clBackground"},
    {kSystem | 15, "clBtnFace"},
    {kSystem | 20, "clBtnHighlight"},
    {kSystem | 16, "clBtnShadow"},
    {kSystem | 18, "clBtnText"},
    {kSystem | 9, "clCaptionText"},
    {0x20000000, "clDefault"},
    {kSystem | 27, "clGradientActiveCaption"},
    {kSystem | 28, "clGradientInactiveCaption"},
    {kSystem | 17, "clGrayText"},
    {kSystem | 13, "clHighlight"},
    {kSystem | 14, "clHighlightText"},
    {kSystem | 26, "clHotLight"},
    {kSystem | 11, "clInactiveBorder"},
    {kSystem | 3, "clInactiveCaption"},
    {kSystem | 19, "clInactiveCaptionText"},
    {kSystem | 24, "clInfoBk"},
    {kSystem | 23, "clInfoText"},
    {kSystem | 4, "clMenu"},
    {kSystem | 30, "clMenuBar"},
    {kSystem | 29, "clMenuHighlight"},
    {kSystem | 7, "clMenuText"},
    {0x1FFFFFFF, "clNone"},
    {kSystem | 0, "clScrollBar"},
    {kSystem | 21, "cl3DDkShadow"},
    {kSystem | 22, "cl3DLight"},
    {kSystem | 5, "clWindow"},
    {kSystem | 6, "clWindowFrame"},
    {kSystem | 8, "clWindowText"},
}};

// Byte by byte, folding only A to Z to lower case; any other byte, including non-ASCII ones, must
// match exactly, and texts of different lengths never match.
bool sameAsciiText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

std::string colourToText(Colour c) {
    for (const NamedColour& n : kNamed) {
        if (n.value == c.value) return n.name;
    }
    // "$", eight digits and the terminator need ten bytes. Colour{0x123456} gives "$00123456".
    char text[16];
    std::snprintf(text, sizeof text, "$%08X", static_cast<unsigned>(c.value));
    return text;
}

std::optional<Colour> colourFromText(std::string_view text) {
    for (const NamedColour& n : kNamed) {
        if (sameAsciiText(text, n.name)) return Colour{n.value};
    }
    // The cast keeps the int's bits: -16777211 becomes 0xFF000005, which colourToText then writes
    // back as "clWindow".
    const std::optional<int> number = parseInteger(text);
    if (!number) return std::nullopt;
    return Colour{static_cast<std::uint32_t>(*number)};
}

}  // namespace pinzo
