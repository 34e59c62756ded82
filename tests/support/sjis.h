#pragma once
// The Shift-JIS bytes of a UTF-8 literal, as a score file holds them. A text
// without such a form is a fault of the test itself: it throws.

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/encoding.h"

namespace pinzo::test {

inline std::string sjis(std::string_view utf8) {
    auto bytes = utf8ToCp932(utf8);
    if (!bytes) throw std::invalid_argument("no Shift-JIS form: " + std::string(utf8));
    return *bytes;
}

}  // namespace pinzo::test
