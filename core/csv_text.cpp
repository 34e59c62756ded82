#include "core/csv_text.h"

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

CsvTable parseCsv(std::string_view text) {
    CsvTable table;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::size_t i = 0;
    int line = 1;
    const std::size_t n = text.size();
    const char* const t = text.data();
    std::string undone;  // a quoted field with doubled quotes, as it reads
    std::size_t width = 0;  // fields in the last record: rows tend to have the same number
    while (i < n) {
        CsvRecord record;
        record.line = line;
        record.fields.reserve(width);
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
                    return table;
                }
            } else {
                // An unquoted field is taken as it stands, a stray quote too.
                std::size_t stop = i;
                while (stop < n && t[stop] != ',' && t[stop] != '\r' && t[stop] != '\n') ++stop;
                field = text.substr(i, stop - i);
                i = stop;
            }
            record.fields.push_back(field);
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
        width = record.fields.size();
        table.records.push_back(std::move(record));
    }
    return table;
}

}  // namespace pinzo
