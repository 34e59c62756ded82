/*
 * Tests the CP932/UTF-8 converters and the CP932 and UTF-8 text checks. utf8ToCp932 gives nullopt
 * for text it cannot encode, and cp932ToUtf8 writes U+FFFD for bytes it cannot read. Fixed cases
 * pin single characters and bad input. A golden fixture covers every single byte, every lead/trail
 * pair and every mapped code point. Exhaustive loops compare isCp932Text with the converter and,
 * on glibc, both converters with iconv. Each loop counts mismatches but reports only the first
 * nineteen, so a broken table does not flood the log.
 */
#include "core/encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "tests/core/test_support.h"

#if defined(__GLIBC__)
#include <iconv.h>

#include <cerrno>
#endif

namespace pinzo {
namespace {

TEST(Encoding, RoundTripsTheCharactersScoreFilesHold) {
    const char* texts[] = {
        "ラウンドワン梅田店", "ﾎﾞｳﾘﾝｸﾞ", "①㈱№", "髙﨑", "ABC 123 ~\\", "～－", "", "ピンゾー Ver.4.50",
    };
    // Each text must encode, and decoding the bytes must give back the same text, so decoding
    // inverts encoding for these characters.
    for (const char* t : texts) {
        const auto bytes = utf8ToCp932(t);
        ASSERT_TRUE(bytes.has_value()) << t;
        EXPECT_EQ(cp932ToUtf8(*bytes), t);
    }
    // The katakana takes a two-byte pair, the half-width form takes one byte, and a backslash
    // stays a backslash.
    EXPECT_EQ(utf8ToCp932("ア").value(), "\x83\x41");
    EXPECT_EQ(utf8ToCp932("ｱ").value(), "\xb1");
    EXPECT_EQ(utf8ToCp932("\\").value(), "\\");
}

TEST(Encoding, BytesWithoutAUnicodeFormShowAsReplacement) {
    // A lead byte with nothing after it decodes to one U+FFFD after the 'a'.
    EXPECT_EQ(cp932ToUtf8("a\x82"), "a\xef\xbf\xbd");
    EXPECT_EQ(cp932ToUtf8("\x85\x40x"), "\xef\xbf\xbd@x");  // unassigned row: lead byte only is dropped
    // A character outside the BMP and a lone invalid UTF-8 byte both give nullopt, not a partial
    // string.
    EXPECT_EQ(utf8ToCp932("🎳"), std::nullopt);
    EXPECT_EQ(utf8ToCp932("\xff"), std::nullopt);
}

// What macOS and other input methods type for the wave dash, the minus and
// the like is written as the character Windows shows; 0x80 is no character.
TEST(Encoding, CharactersOtherSystemsTypeForTheSameGlyph) {
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"〜", "\x81\x60"}, {"～", "\x81\x60"}, {"−", "\x81\x7c"}, {"－", "\x81\x7c"}, {"—", "\x81\x5c"},
        {"‖", "\x81\x61"},  {"¢", "\x81\x91"},  {"£", "\x81\x92"}, {"¬", "\x81\xca"}, {"¥", "\\"},
        {"‾", "~"},         {"ⅰ", "\xfa\x40"},  {"∵", "\x81\xe6"}, {"Ⅰ", "\x87\x54"},
    };
    // Several code points map to the same pair, so encoding is many-to-one; the next line shows
    // that decoding picks only one of them.
    for (const auto& c : cases) EXPECT_EQ(utf8ToCp932(c.text), std::optional<std::string>(c.bytes)) << c.text;
    EXPECT_EQ(cp932ToUtf8("\x81\x60\x81\x7c"), "～－");
    // Each of the three bytes yields its own U+FFFD.
    EXPECT_EQ(cp932ToUtf8("\x80\xa0\xfd"), "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(utf8ToCp932("\xc2\x80"), std::nullopt);
    // Overlong forms and surrogates are no text.
    for (const char* bad : {"\xc0\x80", "\xc1\xbf", "\xe0\x81\x81", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe3\x81"}) {
        // The list also holds a three-byte sequence cut after two bytes, which is rejected as
        // well.
        EXPECT_EQ(utf8ToCp932(bad), std::nullopt) << bad;
    }
}

// Writes each byte as two uppercase hex digits with no separator, so the bytes 0x83 0x41 become
// "8341"; the buffer holds two digits and the terminator.
std::string hexBytes(std::string_view s) {
    std::string out;
    char b[3];
    for (unsigned char c : s) {
        std::snprintf(b, sizeof b, "%02X", c);
        out += b;
    }
    return out;
}

// Reverses hexBytes two digits at a time; because the loop needs i + 1 < size, an odd last digit
// is ignored.
std::string bytesOfHex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return out;
}

// Encodes one code point in the UTF-8 layout chosen by its range; U+3042 is below 0x10000, so it
// gives E3 81 82. No value is checked, so surrogates also come out as three bytes, and callers
// skip them.
std::string utf8Of(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// Pads to at least four hex digits, so U+1F3B3 prints all five; nine chars fit any 32-bit value.
std::string codePointsOf(char32_t a) {
    char b[9];
    std::snprintf(b, sizeof b, "%04X", static_cast<unsigned>(a));
    return b;
}

// Every single byte, every lead byte with every byte after it, and every
// character with a form, as the C library converted them when the program
// used it: the same on every system.
TEST(Encoding, EveryLeadTrailPairAsTheGoldenFileSays) {
    // A line is either "U+XXXX bytes" for encoding or "bytes codepoints back" for decoding. The
    // field back is "=" when re-encoding returns the same bytes, "-" when it fails, and otherwise
    // the hex it returns.
    std::istringstream golden(test::readBytes(std::string(PINZO_FIXTURES) + "/cp932_round_trip.txt"));
    std::string line;
    int byteLines = 0, mismatches = 0;
    std::set<char32_t> withForm;
    while (std::getline(golden, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string first, second, third;
        fields >> first >> second >> third;
        if (first.rfind("U+", 0) == 0) {
            const auto cp = static_cast<char32_t>(std::stoul(first.substr(2), nullptr, 16));
            withForm.insert(cp);
            const auto got = utf8ToCp932(utf8Of(cp));
            // A failed encode is compared with the expected bytes as nullopt, so it never matches.
            if (got != std::optional<std::string>(bytesOfHex(second)) && ++mismatches < 20) {
                ADD_FAILURE() << first << ": " << (got ? hexBytes(*got) : "-") << " instead of " << second;
            }
            continue;
        }
        ++byteLines;
        const std::string bytes = bytesOfHex(first);
        const std::string text = cp932ToUtf8(bytes);
        std::string cps;
        for (std::size_t i = 0; i < text.size();) {
            const auto b = static_cast<unsigned char>(text[i]);
            // Splits the converter's output by lead byte alone and does not check the continuation
            // bytes. For EF BF BD: n = 3, cp = 0xF, then 0x3FF, then 0xFFFD.
            const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            char32_t cp = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
            for (int k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            // Builds a comma-separated list such as "0041,FFFD" to compare with the second field.
            cps += (cps.empty() ? "" : ",") + codePointsOf(cp);
            i += static_cast<std::size_t>(n);
        }
        const auto back = utf8ToCp932(text);
        const std::string backText = !back ? "-" : *back == bytes ? "=" : hexBytes(*back);
        if ((cps != second || backText != third) && ++mismatches < 20) {
            ADD_FAILURE() << first << ": " << cps << " " << backText << " instead of " << second << " " << third;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // 256 single bytes, then 256 lines for each of the 55 lead bytes.
    EXPECT_EQ(byteLines, 256 + 55 * 256);
    // The set merges duplicate U+ lines, so the count is of distinct code points with a form.
    EXPECT_EQ(withForm.size(), 9406u);
    int unexpected = 0;
    // Every other BMP code point except surrogates must fail to encode, so the converter maps
    // nothing the fixture does not list.
    for (char32_t cp = 0; cp < 0x10000; ++cp) {
        if ((cp >= 0xD800 && cp < 0xE000) || withForm.count(cp)) continue;
        if (utf8ToCp932(utf8Of(cp)).has_value() && ++unexpected < 20) ADD_FAILURE() << codePointsOf(cp) << " has a form";
    }
    EXPECT_EQ(unexpected, 0);
}

// A byte that begins no CP932 character is what the converter shows as U+FFFD;
// every other pair reads whole.
TEST(Encoding, Cp932CheckAgreesWithTheConverter) {
    int mismatches = 0;
    auto compare = [&](const std::string& s) {
        // A string reads whole when its decoding holds no U+FFFD.
        const bool whole = cp932ToUtf8(s).find("\xef\xbf\xbd") == std::string::npos;
        if (isCp932Text(s) != whole && ++mismatches < 20) ADD_FAILURE() << hexBytes(s);
    };
    for (int a = 0; a < 256; ++a) {
        // 0x1A is skipped as either byte, because the check ignores everything after it while the
        // converter does not.
        if (a == 0x1A) continue;
        compare(std::string(1, static_cast<char>(a)));
        for (int b = 0; b < 256; ++b) {
            if (b != 0x1A) compare(std::string{static_cast<char>(a), static_cast<char>(b)});
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_TRUE(isCp932Text("ab\x1a\xff")) << "nothing after a Ctrl-Z counts";
    // The UTF-8 byte-order mark is rejected as CP932.
    EXPECT_FALSE(isCp932Text("\xef\xbb\xbf" "2024")) << "a UTF-8 byte-order mark";
}

// A file is read in pieces: a character cut by a piece's end is judged with
// the next piece, with the verdict of the whole text.
TEST(Encoding, ChecksFedInPiecesJudgeAsTheWholeText) {
    const struct {
        std::string text;
        bool cp932;
        bool utf8;
    } cases[] = {
        {"20240105\r\n189", true, true},
        {test::sjis("ラウンドワン梅田店"), true, false},
        {"ラウンドワン梅田店 練習", false, true},
        {"\xef\xbb\xbf" "20240105", false, true},
        {"梅田🎳", false, true},
        {"\xc5\xb6\xc4\xb3", true, true},  // ﾅｶﾄｳ, and two Latin letters
        {"a\x82", false, false},              // a lead byte at the end
        {"a\xe3\x81", true, false},  // a UTF-8 character cut at the end, a CP932 pair
        {"\xe0\x80\x80", false, false},      // overlong
        {"\xed\xa0\x80", false, false},      // surrogate
        {"\xf4\x90\x80\x80", false, false},  // beyond U+10FFFF
        {"\xe3\x81\x1a", true, false},  // Ctrl-Z inside a UTF-8 character, after a CP932 pair
        {"\xe3\x81\x82\x1a\xff", false, true},
        // Runs of eight and more ASCII bytes, taken a word at a time.
        {"20240105,189,201,\xe3\x81\x82", false, true},
        {"20240105,189,201\x1a\xe3\x81", true, true},
        {"2024010518920199\xff", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isCp932Text(c.text), c.cp932) << hexBytes(c.text);
        EXPECT_EQ(isUtf8Text(c.text), c.utf8) << hexBytes(c.text);
        // Tries every split into three pieces at cuts a ≤ b, empty pieces included; a three-byte
        // text gives ten splits.
        for (std::size_t a = 0; a <= c.text.size(); ++a) {
            for (std::size_t b = a; b <= c.text.size(); ++b) {
                Cp932Check sj;
                Utf8Check u8;
                for (const std::string_view piece : {std::string_view(c.text).substr(0, a),
                                                     std::string_view(c.text).substr(a, b - a),
                                                     std::string_view(c.text).substr(b)}) {
                    sj.feed(piece);
                    u8.feed(piece);
                }
                EXPECT_EQ(sj.valid(), c.cp932) << hexBytes(c.text) << " cut at " << a << ", " << b;
                EXPECT_EQ(u8.valid(), c.utf8) << hexBytes(c.text) << " cut at " << a << ", " << b;
                // find returns npos when there is no Ctrl-Z, and substr then keeps the whole text;
                // otherwise non-ASCII bytes count only before it.
                const std::string_view counted = std::string_view(c.text).substr(0, c.text.find('\x1a'));
                const bool nonAscii = std::ranges::any_of(counted, [](char ch) { return (ch & 0x80) != 0; });
                // sawNonAscii is compared only for texts that are valid UTF-8.
                if (c.utf8) {
                    EXPECT_EQ(u8.sawNonAscii(), nonAscii) << hexBytes(c.text);
                }
            }
        }
    }
}

TEST(Encoding, WholeUtf8PrefixDropsACutCharacter) {
    const std::string t = "aあ🎳";
    EXPECT_EQ(wholeUtf8Prefix(t), t.size());
    for (std::size_t cut = 1; cut <= t.size(); ++cut) {
        // In "aあ🎳" the characters end at bytes 1, 4 and 8. A cut at 2 or 3 keeps 1, and a cut from
        // 5 to 7 keeps 4.
        const std::size_t expected = cut < 4 ? 1 : cut < 8 ? 4 : 8;
        EXPECT_EQ(wholeUtf8Prefix(std::string_view(t).substr(0, cut)), cut == t.size() ? t.size() : expected) << cut;
    }
    EXPECT_EQ(wholeUtf8Prefix(""), 0u);
}

#if defined(__GLIBC__)

// The converter the program used before its own table, in the same loop.
class Iconv {
public:
    // With copying deleted, only one object ever closes the descriptor.
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // replace: one U+FFFD per bad byte; otherwise nothing on the first.
    std::optional<std::string> run(std::string_view in, bool replace) {
        // Null arguments reset the conversion state, so a run starts fresh after a failed one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        char buf[64];
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        // Output passes through a 64-byte buffer. E2BIG only means the buffer filled, so the loop
        // appends it and goes on. Any other error returns nullopt or adds one U+FFFD, skips
        // exactly one byte and retries. For a bad pair, only the lead byte is replaced and the
        // trail is converted on its own.
        while (left > 0) {
            char* dst = buf;
            std::size_t room = sizeof buf;
            const std::size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buf, static_cast<std::size_t>(dst - buf));
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
                if (!replace) return std::nullopt;
                out += "\xef\xbf\xbd";
                ++src;
                --left;
            }
        }
        return out;
    }

private:
    iconv_t cd_;
};

// Linux keeps converting every byte as it did through the C library.
TEST(Encoding, ConvertsEveryOneAndTwoByteSequenceAsTheCLibrary) {
    // Both converters are reused for every input, relying on run resetting their state.
    Iconv toUtf8("UTF-8", "CP932"), toCp932("CP932", "UTF-8");
    int mismatches = 0;
    auto compare = [&](const std::string& s) {
        // With replacement on, run always returns a string, so value() cannot throw.
        const std::string decoded = toUtf8.run(s, true).value();
        if (cp932ToUtf8(s) != decoded && ++mismatches < 20) ADD_FAILURE() << "CP932 " << hexBytes(s);
        if (utf8ToCp932(s) != toCp932.run(s, false) && ++mismatches < 20) ADD_FAILURE() << "UTF-8 " << hexBytes(s);
    };
    for (int a = 0; a < 256; ++a) {
        compare(std::string(1, static_cast<char>(a)));
        for (int b = 0; b < 256; ++b) compare(std::string{static_cast<char>(a), static_cast<char>(b)});
    }
    // Three-byte UTF-8 around the overlong, surrogate and out-of-range edges.
    for (int a : {0xC0, 0xC2, 0xE0, 0xE3, 0xED, 0xEF, 0xF0, 0xF4, 0xF5}) {
        for (int b = 0; b < 256; ++b) {
            for (int c = 0; c < 256; ++c) {
                const std::string s{static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
                if (utf8ToCp932(s) != toCp932.run(s, false) && ++mismatches < 20) ADD_FAILURE() << hexBytes(s);
            }
        }
    }
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000) continue;
        // Each code point is followed by "a", so the converters must agree on a whole string that
        // continues past the character.
        const std::string s = utf8Of(cp) + "a";
        if (utf8ToCp932(s) != toCp932.run(s, false) && ++mismatches < 20) ADD_FAILURE() << "U+" << codePointsOf(cp);
    }
    EXPECT_EQ(mismatches, 0);
}

#endif

}  // namespace
}  // namespace pinzo
