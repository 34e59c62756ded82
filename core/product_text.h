#pragma once
// The product's own name and maker, for the windows and for the pages and
// texts the program writes.

#define PINZO_VERSION_TEXT "4.50"

namespace pinzo::product_text {
inline constexpr const char* kVersion = PINZO_VERSION_TEXT;
inline constexpr const char* kApplicationTitle = "ピンゾー Ver." PINZO_VERSION_TEXT;
inline constexpr const char* kMakerLine1 = "Copyright (C) ぱらみ";
inline constexpr const char* kMakerLine2 = "ボウリングスコア管理ソフト";
// The about box's last line: the licence of LICENSE.
inline constexpr const char* kLicenceLine = "MIT License";
// The copyright line of the pages the program writes, with its years.
inline constexpr const char* kCopyrightLine = "Copyright (C) 2026 ぱらみ";
}  // namespace pinzo::product_text
