/*
 * Checks the two-way conversion between colour text and 32-bit colour values, and the integer
 * parser used for stored settings, against tables of inputs and expected results. Each table row
 * is run in a loop, and the row's text is attached to any failure message.
 */
#include "core/settings/colour.h"

#include <gtest/gtest.h>

#include "core/settings/settings_store.h"

namespace pinzo {
namespace {

TEST(ColourText, ReadsNamesNumbersAndHex) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    // Negative decimals wrap to 32 bits, so -16777201 gives 0xFF00000F, the same as clBtnFace and
    // $FF00000F. Names match regardless of case, and values past 32 bits are rejected.
    const Case cases[] = {
        {"clRed", 0x0000FF},
        {"CLRED", 0x0000FF},
        {"255", 0x0000FF},
        {"16711680", 0xFF0000},
        {"$000000FF", 0x0000FF},
        {"$00C0C0C0", 0xC0C0C0},
        {"0x800000", 0x800000},
        {"clNavy", 0x800000},
        {"clSilver", 0xC0C0C0},
        {"clMoneyGreen", 0xC0DCC0},
        {"clBtnFace", 0xFF00000F},
        {"-16777201", 0xFF00000F},
        {"$FF00000F", 0xFF00000F},
        {"clNone", 0x1FFFFFFF},
        {"clDefault", 0x20000000},
        {"", std::nullopt},
        {"red", std::nullopt},
        {"clRedd", std::nullopt},
        {"12abc", std::nullopt},
        {"4294967296", std::nullopt},
        {"$1FFFFFFFF", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Colour> got = colourFromText(c.text);
        // ASSERT ends the test on a presence mismatch, so *c.value below is only read when both
        // sides hold a value.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->value, *c.value) << c.text;
        }
    }
}

TEST(ColourText, WritesTheNameWhenThereIsOneAndHexOtherwise) {
    struct Case {
        std::uint32_t value;
        const char* text;
    };
    // Values without a name are written as "$" plus eight hex digits, high byte included, so
    // 0xFF0000FF gives "$FF0000FF".
    const Case cases[] = {
        {0x0000FF, "clRed"},
        {0xFF0000, "clBlue"},
        {0x800000, "clNavy"},
        {0xFF00FF, "clFuchsia"},
        {0xA4A0A0, "clMedGray"},
        {0xFF000008, "clWindowText"},
        {0x1FFFFFFF, "clNone"},
        {0x123456, "$00123456"},
        {0xFF0000FF, "$FF0000FF"},
        {0x0000FE, "$000000FE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colourToText(Colour{c.value}), c.text);
        // and back
        EXPECT_EQ(colourFromText(c.text), Colour{c.value}) << c.text;
    }
    EXPECT_EQ(Colour::rgb(255, 0, 0), colours::Red);
    // Navy is 0x800000, so blue is read from the third byte and gives 0x80.
    EXPECT_EQ(colours::Navy.blue(), 0x80);
}

TEST(StoredNumbers, ParseLikeTheSettingsAlwaysDid) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Leading spaces are skipped but trailing ones are not. Hex after "$" wraps into int, so
    // $FFFFFFFF is -1, while a decimal past 2147483647 is rejected.
    const Case cases[] = {
        {"0", 0},
        {"65535", 65535},
        {"  42", 42},
        {"-1", -1},
        {"+7", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$10", 16},
        {"$FFFFFFFF", -1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"12 ", std::nullopt},
        {"1.5", std::nullopt},
        {"abc", std::nullopt},
        {"$", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace pinzo
