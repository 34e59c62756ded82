#include "core/encoding.h"

#include <array>
#include <cstdint>

namespace pinzo {

namespace cp932 {
inline constexpr char16_t kNoChar = 0xFFFF;
#include "core/cp932_table.inc"
}  // namespace cp932

namespace {

constexpr std::uint16_t kNoForm = 0xFFFF;  // no pair starts with 0xFF

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The bytes of each BMP character: one byte below 0x100, a lead and a trail
// byte above, kNoForm when it has none.
const std::array<std::uint16_t, 0x10000>& encodeTable() {
    static const auto table = [] {
        std::array<std::uint16_t, 0x10000> t;
        t.fill(kNoForm);
        auto put = [&t](char16_t cp, unsigned bytes) {
            if (t[cp] == kNoForm) t[cp] = static_cast<std::uint16_t>(bytes);
        };
        for (unsigned b = 0; b < 256; ++b) {
            if (cp932::kSingle[b] != cp932::kNoChar) put(cp932::kSingle[b], b);
        }
        // The C library writes the NEC-selected IBM rows only for what no
        // other row holds.
        for (const bool necSelected : {false, true}) {
            for (unsigned lead = 0; lead < 256; ++lead) {
                const int row = cp932::kLeadRow[lead];
                if (row < 0 || (lead == 0xED || lead == 0xEE) != necSelected) continue;
                for (int k = 0; k < cp932::kTrails; ++k) {
                    const char16_t cp = cp932::kDouble[row][k];
                    if (cp != 0) put(cp, lead << 8 | static_cast<unsigned>(cp932::kFirstTrail + k));
                }
            }
        }
        for (const auto& e : cp932::kEncodeExceptions) t[e.codePoint] = e.bytes;
        return t;
    }();
    return table;
}

// The next character of UTF-8 text, or nothing for a malformed, overlong,
// surrogate or out-of-range sequence.
bool nextCodePoint(std::string_view s, std::size_t& i, char32_t& cp) {
    const auto b = static_cast<unsigned char>(s[i]);
    int n;
    char32_t min;
    if (b < 0x80) {
        cp = b;
        ++i;
        return true;
    } else if (b >= 0xC2 && b <= 0xDF) {
        n = 1, min = 0x80, cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 2, min = 0x800, cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 3, min = 0x10000, cp = b & 0x07;
    } else {
        return false;
    }
    if (s.size() - i <= static_cast<std::size_t>(n)) return false;
    for (int k = 1; k <= n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) return false;
        cp = cp << 6 | (c & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) return false;
    i += static_cast<std::size_t>(n) + 1;
    return true;
}

}  // namespace

std::string cp932ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (cp932::kSingle[b] != cp932::kNoChar) {
            appendUtf8(out, cp932::kSingle[b]);
            ++i;
            continue;
        }
        const int row = cp932::kLeadRow[b];
        if (row >= 0 && i + 1 < bytes.size()) {
            const int k = static_cast<unsigned char>(bytes[i + 1]) - cp932::kFirstTrail;
            const char16_t cp = k >= 0 && k < cp932::kTrails ? cp932::kDouble[row][k] : char16_t{0};
            if (cp != 0) {
                appendUtf8(out, cp);
                i += 2;
                continue;
            }
        }
        // As the C library's converter: a byte that begins no character is
        // shown as U+FFFD and the next byte is read afresh.
        out += "\xef\xbf\xbd";
        ++i;
    }
    return out;
}

std::optional<std::string> utf8ToCp932(std::string_view text) {
    const auto& table = encodeTable();
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        if (!nextCodePoint(text, i, cp)) return std::nullopt;
        // Language tags carry no text: the C library drops them.
        if (cp >= 0xE0000 && cp <= 0xE007F) continue;
        if (cp > 0xFFFF) return std::nullopt;
        const std::uint16_t bytes = table[cp];
        if (bytes == kNoForm) return std::nullopt;
        if (bytes > 0xFF) out += static_cast<char>(bytes >> 8);
        out += static_cast<char>(bytes & 0xFF);
    }
    return out;
}

}  // namespace pinzo
