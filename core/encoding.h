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
// The same appended to out; false (out then holds a part) when it fails.
bool appendCp932(std::string_view text, std::string& out);

// Whether bytes fed in pieces are CP932 text in which every character has a
// Unicode form. Nothing after a Ctrl-Z counts: text mode ends the file there.
class Cp932Check {
public:
    void feed(std::string_view chunk);
    // The verdict once everything is fed; a lone lead byte at the end fails.
    bool valid() const { return valid_ && (ended_ || lead_ < 0); }
    // False as soon as a fault is seen.
    bool validSoFar() const { return valid_; }

private:
    bool valid_ = true;
    bool ended_ = false;
    int lead_ = -1;  // a lead byte at the end of the last piece
};

// The same for UTF-8: well-formed, no overlong form or surrogate.
class Utf8Check {
public:
    void feed(std::string_view chunk);
    bool valid() const { return valid_ && pending_.empty(); }
    bool validSoFar() const { return valid_; }
    // Whether a byte above 0x7F was seen: text without one is also CP932.
    bool sawNonAscii() const { return nonAscii_; }

private:
    bool valid_ = true;
    bool ended_ = false;
    bool nonAscii_ = false;
    std::string pending_;  // a character cut by the end of the last piece
};

bool isCp932Text(std::string_view bytes);
bool isUtf8Text(std::string_view text);

// The length of text without a last character that its end cuts short.
std::size_t wholeUtf8Prefix(std::string_view text);

}  // namespace pinzo
