#pragma once
// The one place where the book's Shift-JIS (CP932) bytes meet Unicode text.
// The book itself is never re-encoded: conversion happens only where text
// is shown, copied or printed. The conversion is our own table, taken from
// the C library's converter, so that every system converts every byte as
// Linux always has.

#include <optional>
#include <string>
#include <string_view>

namespace pinzo {

// CP932 bytes to UTF-8. A byte sequence with no Unicode form becomes U+FFFD
// in the result; the bytes themselves stay untouched in the book.
std::string cp932ToUtf8(std::string_view bytes);

// UTF-8 to CP932, or nothing when a character has no CP932 form or the
// input is not UTF-8.
std::optional<std::string> utf8ToCp932(std::string_view text);

}  // namespace pinzo
