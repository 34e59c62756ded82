#pragma once
// Colours as the settings store keeps them: a 32-bit value in the toolkit's
// layout (0x00BBGGRR for plain colours, 0xFF0000nn for the system colours,
// 0x1FFFFFFF "none", 0x20000000 "default"), written as the colour's name
// when it has one and as "$" plus eight hex digits otherwise.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pinzo {

struct Colour {
    std::uint32_t value = 0;

    static constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return Colour{static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
                      static_cast<std::uint32_t>(b) << 16};
    }
    constexpr std::uint8_t red() const { return static_cast<std::uint8_t>(value & 0xff); }
    constexpr std::uint8_t green() const { return static_cast<std::uint8_t>(value >> 8 & 0xff); }
    constexpr std::uint8_t blue() const { return static_cast<std::uint8_t>(value >> 16 & 0xff); }
    // System colours, "none" and "default" stand for something the window
    // resolves; they carry no RGB of their own.
    constexpr bool isPlain() const { return value <= 0xffffff; }

    friend constexpr bool operator==(Colour, Colour) = default;
};

namespace colours {
inline constexpr Colour Black{0x000000};
inline constexpr Colour Maroon{0x000080};
inline constexpr Colour Green{0x008000};
inline constexpr Colour Olive{0x008080};
inline constexpr Colour Navy{0x800000};
inline constexpr Colour Purple{0x800080};
inline constexpr Colour Teal{0x808000};
inline constexpr Colour Gray{0x808080};
inline constexpr Colour Silver{0xC0C0C0};
inline constexpr Colour Red{0x0000FF};
inline constexpr Colour Lime{0x00FF00};
inline constexpr Colour Yellow{0x00FFFF};
inline constexpr Colour Blue{0xFF0000};
inline constexpr Colour Fuchsia{0xFF00FF};
inline constexpr Colour Aqua{0xFFFF00};
inline constexpr Colour White{0xFFFFFF};
inline constexpr Colour None{0x1FFFFFFF};
inline constexpr Colour Default{0x20000000};
}  // namespace colours

// "clRed", or "$00123456" for a colour without a name.
std::string colourToText(Colour c);

// A colour name (any letter case), a decimal number (a BGR value such as 255,
// negative for the system colours) or "$" with hex digits. Nothing for any
// other text.
std::optional<Colour> colourFromText(std::string_view text);

}  // namespace pinzo
