/*
 * Builds quoted JSON string literals from raw bytes, converting Shift-JIS text to UTF-8 first.
 */
#include "cli/json_text.h"

#include <cstdio>

#include "core/encoding.h"

namespace pinzo::cli {

std::string jsonString(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// The conversion comes first because jsonString escapes bytes, not characters.
std::string jsonCp932(std::string_view cp932) { return jsonString(cp932ToUtf8(cp932)); }

}  // namespace pinzo::cli
