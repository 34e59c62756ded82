// Writes the CP932 table of core/ and the round-trip golden file of its test
// from the C library's CP932 converter (glibc), so that every platform
// converts every byte as Linux always has. Run once, on Linux:
//
//   cmake --build build --target pinzo-make-cp932-table
//   ./build/pinzo-make-cp932-table core/cp932_table.inc tests/fixtures/cp932_round_trip.txt
//
// The golden file is made through the same loop the program used with
// iconv: bytes to UTF-8 (a byte sequence without a Unicode form becomes one
// U+FFFD per byte skipped), UTF-8 back to bytes (nothing when a character
// has no form).

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            std::perror("iconv_open");
            std::exit(1);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    template <typename OnBad>
    bool run(std::string_view in, std::string& out, OnBad onBad) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.clear();
        char buf[1024];
        char* src = const_cast<char*>(in.data());
        std::size_t left = in.size();
        while (left > 0) {
            char* dst = buf;
            std::size_t room = sizeof buf;
            const std::size_t r = iconv(cd_, &src, &left, &dst, &room);
            out.append(buf, static_cast<std::size_t>(dst - buf));
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
                const std::size_t skip = onBad(out);
                if (skip == 0) return false;
                const std::size_t n = std::min(skip, left);
                src += n;
                left -= n;
            }
        }
        char* dst = buf;
        std::size_t room = sizeof buf;
        iconv(cd_, nullptr, nullptr, &dst, &room);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        return true;
    }

private:
    iconv_t cd_;
};

std::string toUtf8(std::string_view bytes) {
    static Converter c("UTF-8", "CP932");
    std::string out;
    c.run(bytes, out, [](std::string& o) {
        o += "\xef\xbf\xbd";
        return std::size_t{1};
    });
    return out;
}

std::optional<std::string> toCp932(std::string_view text) {
    static Converter c("CP932", "UTF-8");
    std::string out;
    if (!c.run(text, out, [](std::string&) { return std::size_t{0}; })) return std::nullopt;
    return out;
}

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

// The code points of a valid UTF-8 text.
std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// The one character of bytes, or nothing when the converter does not turn
// them into exactly one character.
std::optional<char32_t> single(std::string_view bytes) {
    const std::string u = toUtf8(bytes);
    const auto cps = codePoints(u);
    if (cps.size() != 1 || cps[0] == 0xFFFD) return std::nullopt;
    return cps[0];
}

std::string hex(std::string_view bytes) {
    std::string out;
    char b[3];
    for (unsigned char c : bytes) {
        std::snprintf(b, sizeof b, "%02X", c);
        out += b;
    }
    return out;
}

std::string hexCp(char32_t cp) {
    char b[9];
    std::snprintf(b, sizeof b, "%04X", static_cast<unsigned>(cp));
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " TABLE.inc GOLDEN.txt\n";
        return 64;
    }

    // Single bytes, then the lead bytes: those that begin some valid pair.
    constexpr std::uint16_t kNone = 0xFFFF;
    std::vector<std::uint16_t> singles(256, kNone);
    for (int b = 0; b < 256; ++b) {
        if (auto cp = single(std::string(1, static_cast<char>(b))))
            singles[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(*cp);
    }
    std::vector<int> leads;
    std::map<int, std::vector<std::uint16_t>> rows;  // lead -> 256 trails
    for (int lead = 0; lead < 256; ++lead) {
        if (singles[static_cast<std::size_t>(lead)] != kNone) continue;
        std::vector<std::uint16_t> row(256, 0);
        bool any = false;
        for (int trail = 0; trail < 256; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            if (auto cp = single(pair)) {
                if (*cp > 0xFFFF || *cp == 0) {
                    std::cerr << "unexpected code point for " << hex(pair) << "\n";
                    return 1;
                }
                row[static_cast<std::size_t>(trail)] = static_cast<std::uint16_t>(*cp);
                any = true;
            }
        }
        if (any) {
            leads.push_back(lead);
            rows[lead] = row;
        }
    }
    int firstTrail = 256, lastTrail = -1;
    for (const auto& [lead, row] : rows) {
        for (int t = 0; t < 256; ++t) {
            if (row[static_cast<std::size_t>(t)] == 0) continue;
            firstTrail = std::min(firstTrail, t);
            lastTrail = std::max(lastTrail, t);
        }
    }

    // What the table gives when encoding is the inverse of decoding, the
    // first byte sequence in byte order winning, the NEC-selected IBM rows
    // ED and EE after all others; the exceptions say where
    // the converter chooses otherwise or encodes a character it never
    // decodes to.
    std::map<char32_t, std::string> inverse;
    for (int b = 0; b < 256; ++b) {
        if (singles[static_cast<std::size_t>(b)] != kNone)
            inverse.emplace(singles[static_cast<std::size_t>(b)], std::string(1, static_cast<char>(b)));
    }
    for (bool necSelected : {false, true}) {
        for (const auto& [lead, row] : rows) {
            if ((lead == 0xED || lead == 0xEE) != necSelected) continue;
            for (int t = 0; t < 256; ++t) {
                if (row[static_cast<std::size_t>(t)] != 0) {
                    inverse.emplace(row[static_cast<std::size_t>(t)],
                                    std::string{static_cast<char>(lead), static_cast<char>(t)});
                }
            }
        }
    }
    std::vector<std::pair<char32_t, std::string>> exceptions;  // empty bytes: no form
    std::vector<std::pair<char32_t, std::string>> encodable;
    int silent = 0;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000) continue;
        const auto bytes = toCp932(utf8Of(cp));
        if (bytes && bytes->empty()) {
            // Language tags, which the converter drops: the codec knows them.
            if (cp < 0xE0000 || cp > 0xE007F) {
                std::cerr << "U+" << hexCp(cp) << " converts to nothing\n";
                return 1;
            }
            ++silent;
            continue;
        }
        if (cp > 0xFFFF) {
            if (bytes) {
                std::cerr << "U+" << hexCp(cp) << " has a form\n";
                return 1;
            }
            continue;
        }
        if (bytes) encodable.emplace_back(cp, *bytes);
        const auto it = inverse.find(cp);
        const std::string natural = it == inverse.end() ? std::string() : it->second;
        const std::string actual = bytes.value_or(std::string());
        if (natural != actual) exceptions.emplace_back(cp, actual);
    }
    if (silent != 0x80) {
        std::cerr << "expected the 128 language tags to convert to nothing, got " << silent << "\n";
        return 1;
    }

    std::ofstream table(argv[1], std::ios::binary);
    table << "// CP932 as the C library (glibc) converts it, written by tools/make_cp932_table.cpp:\n"
             "// do not edit. Unicode code points are UTF-16 units of the BMP.\n\n";
    table << "// Each byte on its own; kNoChar: a lead byte or no character.\n";
    table << "inline constexpr char16_t kSingle[256] = {\n";
    for (int b = 0; b < 256; ++b) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s0x%04X,", b % 12 == 0 ? "    " : " ", singles[static_cast<std::size_t>(b)]);
        table << buf;
        if (b % 12 == 11 || b == 255) table << "\n";
    }
    table << "};\n\n";
    char buf[64];
    std::snprintf(buf, sizeof buf, "inline constexpr int kFirstTrail = 0x%02X, kLastTrail = 0x%02X;\n", firstTrail,
                  lastTrail);
    table << "// Trail bytes outside this range make no character with any lead.\n" << buf;
    table << "inline constexpr int kTrails = kLastTrail - kFirstTrail + 1;\n\n";
    table << "// Row of each lead byte in kDouble, -1 for the others.\n";
    table << "inline constexpr signed char kLeadRow[256] = {\n";
    for (int b = 0; b < 256; ++b) {
        int row = -1;
        for (std::size_t i = 0; i < leads.size(); ++i) {
            if (leads[i] == b) row = static_cast<int>(i);
        }
        std::snprintf(buf, sizeof buf, "%s%d,", b % 16 == 0 ? "    " : " ", row);
        table << buf;
        if (b % 16 == 15) table << "\n";
    }
    table << "};\n\n";
    table << "// Lead and trail bytes; 0: no character.\n";
    table << "inline constexpr char16_t kDouble[" << leads.size() << "][kTrails] = {\n";
    for (int lead : leads) {
        std::snprintf(buf, sizeof buf, "    {  // %02X\n", lead);
        table << buf;
        const auto& row = rows[lead];
        for (int t = firstTrail, k = 0; t <= lastTrail; ++t, ++k) {
            std::snprintf(buf, sizeof buf, "%s0x%04X,", k % 12 == 0 ? "        " : " ",
                          row[static_cast<std::size_t>(t)]);
            table << buf;
            if (k % 12 == 11 || t == lastTrail) table << "\n";
        }
        table << "    },\n";
    }
    table << "};\n\n";
    table << "// Where encoding is not the inverse of the tables above (the first byte\n"
             "// sequence in byte order, rows ED and EE last): the converter's own choice, or 0xFFFF for no form.\n";
    table
        << "inline constexpr struct {\n    char16_t codePoint;\n    std::uint16_t bytes;\n} kEncodeExceptions[] = {\n";
    for (const auto& [cp, bytes] : exceptions) {
        unsigned value = 0xFFFF;
        if (bytes.size() == 1) value = static_cast<unsigned char>(bytes[0]);
        if (bytes.size() == 2)
            value = (static_cast<unsigned>(static_cast<unsigned char>(bytes[0])) << 8) |
                    static_cast<unsigned char>(bytes[1]);
        std::snprintf(buf, sizeof buf, "    {0x%04X, 0x%04X},\n", static_cast<unsigned>(cp), value);
        table << buf;
    }
    table << "};\n";

    // Golden file: every single byte and every pair of a lead byte with any
    // byte, then every character that has a form.
    std::ofstream golden(argv[2], std::ios::binary);
    golden << "# CP932 through the C library's converter, written by tools/make_cp932_table.cpp.\n"
              "# Bytes, then the code points of their text (\"FFFD\": a byte without a character),\n"
              "# then the bytes that text turns back into (\"=\": the same, \"-\": none).\n";
    auto line = [&golden](const std::string& bytes) {
        const std::string text = toUtf8(bytes);
        std::string cps;
        for (char32_t cp : codePoints(text)) cps += (cps.empty() ? "" : ",") + hexCp(cp);
        const auto back = toCp932(text);
        golden << hex(bytes) << ' ' << cps << ' ' << (!back ? "-" : *back == bytes ? "=" : hex(*back)) << '\n';
    };
    for (int b = 0; b < 256; ++b) line(std::string(1, static_cast<char>(b)));
    for (int lead : leads) {
        for (int t = 0; t < 256; ++t) line(std::string{static_cast<char>(lead), static_cast<char>(t)});
    }
    golden << "# Every character of the BMP that has a form, and its bytes.\n";
    for (const auto& [cp, bytes] : encodable) golden << "U+" << hexCp(cp) << ' ' << hex(bytes) << '\n';

    std::cout << leads.size() << " lead bytes, trails " << hexCp(static_cast<char32_t>(firstTrail)) << ".."
              << hexCp(static_cast<char32_t>(lastTrail)) << ", " << exceptions.size() << " encoding exceptions, "
              << encodable.size() << " characters with a form\n";
    return 0;
}
