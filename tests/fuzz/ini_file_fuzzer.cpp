// Feeds arbitrary bytes to the INI reader: what it reads must write back to
// bytes that read as the same document, and write the same bytes again;
// every key it lists must be found under its section.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings/ini_file.h"
#include "tests/fuzz/fuzz_support.h"

using pinzo::fuzz::check;

namespace {

void checkFindable(const pinzo::IniDocument& doc) {
    for (const std::string& section : doc.sectionNames()) {
        check(doc.hasSection(section));
        for (const std::string& key : doc.keys(section)) check(doc.find(section, key) != nullptr);
    }
}

bool sameDocument(const pinzo::IniDocument& a, const pinzo::IniDocument& b) {
    if (a.sectionNames() != b.sectionNames()) return false;
    for (const std::string& section : a.sectionNames()) {
        if (a.keys(section) != b.keys(section)) return false;
        for (const std::string& key : a.keys(section)) {
            const std::string* va = a.find(section, key);
            const std::string* vb = b.find(section, key);
            if (!va || !vb || *va != *vb) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const pinzo::IniDocument doc = pinzo::IniDocument::parse(bytes);
    checkFindable(doc);
    const std::string written = doc.bytes();
    const pinzo::IniDocument again = pinzo::IniDocument::parse(written);
    checkFindable(again);
    check(sameDocument(doc, again));
    check(again.bytes() == written);

    // What set() accepts reads back as it was set.
    const std::size_t cut = size / 3;
    const std::string section(bytes.substr(0, cut / 2)), key(bytes.substr(cut / 2, cut - cut / 2));
    const std::string value(bytes.substr(cut, cut));
    pinzo::IniDocument one;
    if (one.set(section, key, value)) {
        const pinzo::IniDocument read = pinzo::IniDocument::parse(one.bytes());
        const std::string* found = read.find(section, key);
        check(found && *found == value);
    }
    return 0;
}
