// Feeds arbitrary bytes to the CSV reader and the import, and checks what
// must hold for any input: records written again read back the same; an
// import either refuses with a line for every refusal and leaves nothing,
// or gives a book that the score file writes and reads back unchanged, and
// a book that it leaves unchanged when it says so.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/csv_import.h"
#include "core/csv_text.h"
#include "core/score_file.h"
#include "tests/fuzz/fuzz_support.h"

using pinzo::fuzz::check;

namespace {

// A small book with a chained day, so that imports meet existing days.
const pinzo::ScoreBook& smallBook() {
    static const pinzo::ScoreBook book = [] {
        pinzo::ScoreBook b;
        const std::string bytes =
            "20260105\r\nA\r\nB\r\n180,201, 95,100,110,120,130,140,150,\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
            "20260105\r\nA\r\nB\r\n 99\r\nm\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
            "20260110\r\nC\r\nD\r\n300\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
        check(pinzo::readScoreBook(bytes, b).status == pinzo::LoadStatus::Loaded);
        return b;
    }();
    return book;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const pinzo::CsvTable table = pinzo::parseCsv(bytes);
    if (table.ok()) {
        std::string written;
        for (const pinzo::CsvRecord& r : table.records) written += pinzo::csvRecord({r.fields.begin(), r.fields.end()});
        const pinzo::CsvTable again = pinzo::parseCsv(written);
        check(again.ok() && again.records.size() == table.records.size());
        for (std::size_t i = 0; i < table.records.size(); ++i) {
            check(std::ranges::equal(again.records[i].fields, table.records[i].fields));
        }
    } else {
        check(table.faultLine >= 1);
    }

    const pinzo::ScoreBook& book = smallBook();
    const pinzo::CsvImport result = pinzo::importCsv(bytes, book);
    if (!result.ok()) {
        check(result.days.empty());
        for (const std::string& r : result.refusals) check(r.find('\n') == std::string::npos);
        return 0;
    }
    const std::string saved = pinzo::scoreFileBytes(result.book);
    pinzo::ScoreBook reread;
    check(pinzo::readScoreBook(saved, reread).status == pinzo::LoadStatus::Loaded);
    check(pinzo::scoreFileBytes(reread) == saved);
    if (!result.changesBook()) check(saved == pinzo::scoreFileBytes(book));
    return 0;
}
