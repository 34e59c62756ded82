// Feeds arbitrary bytes to the score file reader and checks what must hold
// for any input: a loaded book is whole page records, writing it and reading
// it back gives the same book, and reading in chunks changes nothing.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/score_file.h"
#include "core/text_lines.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    pinzo::ScoreBook book;
    const pinzo::LoadResult r = pinzo::readScoreBook(bytes, book);
    if (r.status != pinzo::LoadStatus::Loaded) {
        check(book.empty());
        check(r.line >= 1 || r.code == pinzo::LoadCode::TooLarge);
        return 0;
    }
    check(book.lineCount() % pinzo::kLinesPerPage == 0);
    for (int p = 0; p < book.pageCount(); ++p) {
        const pinzo::PageRecord page = book.page(p);
        check(page.pageNumber() >= 1 && page.pageNumber() <= pinzo::kMaxPagesPerDay);
        check(!page.centre().empty() && page.centre().size() <= pinzo::kNameBytes);
        check(pinzo::checkScoreLine(page.scoreLine()) == pinzo::ScoreLineFault::None);
    }

    const std::string written = pinzo::scoreFileBytes(book);
    pinzo::ScoreBook again;
    check(pinzo::readScoreBook(written, again).status == pinzo::LoadStatus::Loaded);
    check(again.lines() == book.lines());
    check(pinzo::scoreFileBytes(again) == written);

    // Chunked reading, as from a file, sees the same lines.
    const std::size_t chunk = size > 0 ? 1 + data[0] % 13 : 1;
    std::string whole, chunked;
    auto collect = [](std::string& out) {
        return [&out](const pinzo::TextLine& l) {
            out.append(l.head.substr(0, std::min<std::size_t>(l.head.size(), 64)));
            out += '|' + std::to_string(l.length) + '\n';
            return true;
        };
    };
    pinzo::splitTextLines(bytes, collect(whole), 64);
    pinzo::LineSplitter splitter(64);
    bool more = true;
    for (std::size_t at = 0; more && at < size; at += chunk) more = splitter.feed(bytes.substr(at, chunk), collect(chunked));
    if (more) splitter.finish(collect(chunked));
    check(whole == chunked);
    return 0;
}
