// Feeds arbitrary text to the colour reader: a colour it reads is written as
// a text that reads back as the same colour.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings/colour.h"
#include "core/settings/settings_store.h"
#include "tests/fuzz/fuzz_support.h"

using pinzo::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<pinzo::Colour> colour = pinzo::colourFromText(text);
    if (colour) {
        const std::string written = pinzo::colourToText(*colour);
        const std::optional<pinzo::Colour> again = pinzo::colourFromText(written);
        check(again && *again == *colour);
        check(pinzo::colourToText(*again) == written);
    }
    // A number reads back from its own decimal text.
    if (const std::optional<int> n = pinzo::parseInteger(text)) check(pinzo::parseInteger(std::to_string(*n)) == n);
    return 0;
}
