#include "core/encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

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
    std::string out;
    if (!appendCp932(text, out)) return std::nullopt;
    return out;
}

bool appendCp932(std::string_view text, std::string& out) {
    const auto& table = encodeTable();
    // No character has more bytes in CP932 than in UTF-8.
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char* o = out.data() + start;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        char32_t cp;
        const unsigned b = p[i];
        if (b < 0x80) {
            cp = b;
            ++i;
        } else if (b >= 0xE1 && b <= 0xEF && b != 0xED && i + 3 <= n && (p[i + 1] & 0xC0) == 0x80 &&
                   (p[i + 2] & 0xC0) == 0x80) {
            // Kana and kanji: a three-byte form that cannot be overlong or a surrogate.
            cp = (b & 0x0F) << 12 | (p[i + 1] & 0x3Fu) << 6 | (p[i + 2] & 0x3Fu);
            i += 3;
        } else {
            if (!nextCodePoint(text, i, cp)) {
                out.resize(static_cast<std::size_t>(o - out.data()));
                return false;
            }
            // Language tags carry no text: the C library drops them.
            if (cp >= 0xE0000 && cp <= 0xE007F) continue;
            if (cp > 0xFFFF) {
                out.resize(static_cast<std::size_t>(o - out.data()));
                return false;
            }
        }
        const std::uint16_t bytes = table[cp];
        if (bytes == kNoForm) {
            out.resize(static_cast<std::size_t>(o - out.data()));
            return false;
        }
        if (bytes > 0xFF) *o++ = static_cast<char>(bytes >> 8);
        *o++ = static_cast<char>(bytes & 0xFF);
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return true;
}

namespace {

// Byte kinds and the pairs that hold a character, as flat tables: the
// check runs over every byte of every file that is loaded.
struct Cp932Kinds {
    enum Kind : std::uint8_t { Single, Lead, Bad };
    std::array<Kind, 256> kind{};
    std::array<std::uint64_t, 0x10000 / 64> pair{};
    bool hasPair(unsigned lead, unsigned trail) const {
        const unsigned at = lead << 8 | trail;
        return (pair[at / 64] >> (at % 64) & 1) != 0;
    }
};

const Cp932Kinds& cp932Kinds() {
    static const Cp932Kinds kinds = [] {
        Cp932Kinds k;
        for (unsigned b = 0; b < 256; ++b) {
            k.kind[b] = cp932::kSingle[b] != cp932::kNoChar ? Cp932Kinds::Single
                        : cp932::kLeadRow[b] >= 0           ? Cp932Kinds::Lead
                                                            : Cp932Kinds::Bad;
            if (k.kind[b] != Cp932Kinds::Lead) continue;
            for (int t = 0; t < cp932::kTrails; ++t) {
                if (cp932::kDouble[cp932::kLeadRow[b]][t] == 0) continue;
                const unsigned at = b << 8 | static_cast<unsigned>(cp932::kFirstTrail + t);
                k.pair[at / 64] |= std::uint64_t{1} << (at % 64);
            }
        }
        return k;
    }();
    return kinds;
}

// Whether the bytes are the first of a UTF-8 character still incomplete.
bool couldBeginUtf8(std::string_view s) {
    const auto b = static_cast<unsigned char>(s[0]);
    const std::size_t length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (s.size() >= length) return false;
    for (std::size_t k = 1; k < s.size(); ++k) {
        if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) return false;
    }
    return true;
}

// The first byte from i on that is above 0x7F, else end. Eight bytes at
// once while none is: most of a score file is digits, commas and spaces.
std::size_t skipAscii(const unsigned char* p, std::size_t i, std::size_t end) {
    constexpr std::uint64_t highs = 0x8080808080808080u;
    for (; i + 8 <= end; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        if ((w & highs) != 0) break;
    }
    while (i < end && p[i] < 0x80) ++i;
    return i;
}

}  // namespace

void Cp932Check::feed(std::string_view chunk) {
    if (!valid_ || ended_) return;
    const Cp932Kinds& k = cp932Kinds();
    const auto* p = reinterpret_cast<const unsigned char*>(chunk.data());
    const std::size_t n = chunk.size();
    std::size_t end = n;
    if (const void* z = std::memchr(p, 0x1A, n)) {
        end = static_cast<std::size_t>(static_cast<const unsigned char*>(z) - p);
        ended_ = true;
    }
    std::size_t i = 0;
    if (lead_ >= 0 && n > 0) {
        if (end == 0 || !k.hasPair(static_cast<unsigned>(lead_), p[0])) {
            valid_ = false;
            return;
        }
        lead_ = -1;
        i = 1;
    }
    while ((i = skipAscii(p, i, end)) < end) {
        const unsigned b = p[i];
        switch (k.kind[b]) {
            case Cp932Kinds::Single:
                ++i;
                continue;
            case Cp932Kinds::Bad:
                valid_ = false;
                return;
            case Cp932Kinds::Lead:
                break;
        }
        if (i + 1 == end) {
            // Cut by the piece's end, or by a Ctrl-Z: no trail byte comes.
            if (ended_) valid_ = false;
            lead_ = static_cast<int>(b);
            return;
        }
        if (!k.hasPair(b, p[i + 1])) {
            valid_ = false;
            return;
        }
        i += 2;
    }
}

void Utf8Check::feed(std::string_view chunk) {
    if (!valid_ || ended_) return;
    std::size_t i = 0;
    char32_t cp;
    // First the character the last piece cut.
    while (!pending_.empty() && i < chunk.size()) {
        pending_ += chunk[i++];
        std::size_t at = 0;
        if (nextCodePoint(pending_, at, cp)) {
            pending_.clear();
        } else if (!couldBeginUtf8(pending_)) {
            valid_ = false;
            return;
        }
    }
    const auto* p = reinterpret_cast<const unsigned char*>(chunk.data());
    std::size_t end = chunk.size();
    if (const void* z = std::memchr(p + i, 0x1A, end - i)) {
        end = static_cast<std::size_t>(static_cast<const unsigned char*>(z) - p);
        ended_ = true;
    }
    while ((i = skipAscii(p, i, end)) < end) {
        nonAscii_ = true;
        // Runs of kana and kanji: three bytes from a lead that admits any
        // continuation bytes (not E0, whose short forms are overlong, nor
        // ED, whose upper half are surrogates).
        while (i + 3 <= end && p[i] >= 0xE1 && p[i] != 0xED && p[i] <= 0xEF && (p[i + 1] & 0xC0) == 0x80 &&
               (p[i + 2] & 0xC0) == 0x80) {
            i += 3;
        }
        if (i >= end || p[i] < 0x80) continue;
        const std::size_t start = i;
        if (nextCodePoint(chunk.substr(0, end), i, cp)) continue;
        const std::string_view tail = chunk.substr(start, end - start);
        if (!couldBeginUtf8(tail)) {
            valid_ = false;
            return;
        }
        pending_ = std::string(tail);
        return;
    }
}

bool isCp932Text(std::string_view bytes) {
    Cp932Check check;
    check.feed(bytes);
    return check.valid();
}

bool isUtf8Text(std::string_view text) {
    Utf8Check check;
    check.feed(text);
    return check.valid();
}

std::size_t wholeUtf8Prefix(std::string_view text) {
    std::size_t end = text.size();
    // Back over at most three continuation bytes to the start of the last character.
    std::size_t start = end;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) --start;
    if (start == 0) return end;
    const std::size_t lead = start - 1;
    const auto b = static_cast<unsigned char>(text[lead]);
    const std::size_t length = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return end - lead >= length ? end : lead;
}

}  // namespace pinzo
