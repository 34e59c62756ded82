// Feeds arbitrary bytes to the centre list import: at most 64 names, each
// at most 72 bytes and on one line, so that every one can be written to the
// settings; merging keeps the list within 64 names without duplicates.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/center_import.h"
#include "core/score_book.h"
#include "core/settings/ini_file.h"
#include "tests/fuzz/fuzz_support.h"

using pinzo::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> names;
    const pinzo::ImportStatus status = pinzo::parseCentreNames(bytes, names);
    if (status != pinzo::ImportStatus::Imported) {
        check(names.empty());
        return 0;
    }
    check(names.size() <= static_cast<std::size_t>(pinzo::kMaxImportLines));
    pinzo::IniDocument settings;
    for (std::size_t i = 0; i < names.size(); ++i) {
        check(names[i].size() <= pinzo::kNameBytes);
        check(names[i].find_first_of("\r\n") == std::string::npos);
        if (!names[i].empty()) check(settings.set("Center", "C" + std::to_string(i), names[i]));
    }

    std::vector<std::string> list{"A", "b", "Round1"};
    pinzo::mergeCentreNames(list, names);
    check(list.size() <= static_cast<std::size_t>(pinzo::kMaxCentreNames));
    for (std::size_t i = 0; i < list.size(); ++i) {
        check(!list[i].empty());
        for (std::size_t j = i + 1; j < list.size(); ++j) check(!pinzo::sameNameIgnoringCase(list[i], list[j]));
    }
    return 0;
}
