#include "core/csv_text.h"

#include <array>
#include <cstring>

namespace pinzo {

std::string csvField(std::string_view text) {
    // A leading byte-order mark would be taken for the file's own.
    const bool mark = text.substr(0, 3) == "\xEF\xBB\xBF";
    if (!mark && text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string csvRecord(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ',';
        out += csvField(fields[i]);
    }
    out += "\r\n";
    return out;
}

namespace {
// The bytes that end an unquoted field.
constexpr auto kFieldEnds = [] {
    std::array<bool, 256> ends{};
    ends[','] = ends['\r'] = ends['\n'] = true;
    return ends;
}();

}  // namespace

CsvTable parseCsv(std::string_view text) {
    CsvTable table;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t i = 0;
    int line = 1;
    const std::size_t n = text.size();
    const char* const t = text.data();
    std::string undone;  // a quoted field with doubled quotes, as it reads
    // Where each record's fields start; the spans are made once the store
    // no longer moves.
    std::vector<std::size_t> starts;
    // Room for the fields of a text of short fields, and of rows of the
    // export's length: the stores then rarely move.
    table.fields.reserve(n / 6 + 1);
    table.records.reserve(n / 64 + 1);
    starts.reserve(n / 64 + 2);
    // A record cut short by a fault is left out.
    const auto finish = [&](std::size_t end) {
        table.fields.resize(end);
        starts.push_back(end);
        for (std::size_t r = 0; r < table.records.size(); ++r) {
            table.records[r].fields =
                std::span<const std::string_view>(table.fields).subspan(starts[r], starts[r + 1] - starts[r]);
        }
    };
    while (i < n) {
        const int recordLine = line;
        const std::size_t recordStart = table.fields.size();
        for (;;) {
            std::string_view field;
            if (i < n && t[i] == '"') {
                const int opened = line;
                const std::size_t start = ++i;
                bool doubled = false;
                for (;;) {
                    const void* q = std::memchr(t + i, '"', n - i);
                    if (!q) {
                        table.faultLine = opened;
                        table.fault = csv_text::kOpenQuote;
                        finish(recordStart);
                        return table;
                    }
                    i = static_cast<std::size_t>(static_cast<const char*>(q) - t);
                    if (i + 1 < n && t[i + 1] == '"') {
                        doubled = true;
                        i += 2;
                        continue;
                    }
                    break;
                }
                // The lines the field spans: CR LF, LF or a lone CR each end one.
                const std::string_view inside = text.substr(start, i - start);
                for (std::size_t k = 0; k < inside.size(); ++k) {
                    if (inside[k] == '\n' || (inside[k] == '\r' && (k + 1 == inside.size() || inside[k + 1] != '\n'))) {
                        ++line;
                    }
                }
                if (doubled) {
                    undone.clear();
                    for (std::size_t k = 0; k < inside.size(); ++k) {
                        undone += inside[k];
                        if (inside[k] == '"') ++k;
                    }
                    field = table.unquoted.keep(undone);
                } else {
                    field = inside;
                }
                ++i;
                if (i < n && t[i] != ',' && t[i] != '\r' && t[i] != '\n') {
                    table.faultLine = line;
                    table.fault = csv_text::kAfterQuote;
                    finish(recordStart);
                    return table;
                }
            } else {
                // An unquoted field is taken as it stands, a stray quote too.
                std::size_t stop = i;
                while (stop < n && !kFieldEnds[static_cast<unsigned char>(t[stop])]) ++stop;
                field = text.substr(i, stop - i);
                i = stop;
            }
            table.fields.push_back(field);
            if (i < n && t[i] == ',') {
                ++i;
                continue;
            }
            break;
        }
        if (i < n) {
            // The record's end: CR LF, LF or a lone CR.
            i += t[i] == '\r' && i + 1 < n && t[i + 1] == '\n' ? 2 : 1;
            ++line;
        }
        table.records.push_back({recordLine, {}});
        starts.push_back(recordStart);
    }
    finish(table.fields.size());
    return table;
}

}  // namespace pinzo
