#include "core/csv_text.h"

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
    // A line end: CR LF, LF or a lone CR. Returns its length at i, 0 if none.
    auto lineEnd = [&](std::size_t at) -> std::size_t {
        if (at >= n) return 0;
        if (text[at] == '\n') return 1;
        if (text[at] == '\r') return at + 1 < n && text[at + 1] == '\n' ? 2 : 1;
        return 0;
    };
    std::size_t width = 0;  // fields in the last record: rows tend to have the same number
    while (i < n) {
        CsvRecord record;
        record.line = line;
        record.fields.reserve(width);
        for (;;) {
            std::string field;
            if (i < n && text[i] == '"') {
                const int opened = line;
                ++i;
                for (;;) {
                    if (i >= n) {
                        table.faultLine = opened;
                        table.fault = csv_text::kOpenQuote;
                        return table;
                    }
                    if (text[i] == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    if (const std::size_t e = lineEnd(i)) {
                        ++line;
                        field.append(text.substr(i, e));
                        i += e;
                        continue;
                    }
                    // The run up to the next quote or line end in one append.
                    std::size_t stop = i;
                    while (stop < n && text[stop] != '"' && text[stop] != '\r' && text[stop] != '\n') ++stop;
                    field.append(text.substr(i, stop - i));
                    i = stop;
                }
                if (i < n && text[i] != ',' && !lineEnd(i)) {
                    table.faultLine = line;
                    table.fault = csv_text::kAfterQuote;
                    return table;
                }
            } else {
                // An unquoted field is taken as it stands, a stray quote too.
                std::size_t stop = i;
                while (stop < n && text[stop] != ',' && text[stop] != '\r' && text[stop] != '\n') ++stop;
                field.assign(text.substr(i, stop - i));
                i = stop;
            }
            record.fields.push_back(std::move(field));
            if (i < n && text[i] == ',') {
                ++i;
                continue;
            }
            break;
        }
        if (const std::size_t e = lineEnd(i)) {
            i += e;
            ++line;
        }
        width = record.fields.size();
        table.records.push_back(std::move(record));
    }
    return table;
}

}  // namespace pinzo
