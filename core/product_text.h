#pragma once
// The product's own name and maker, for the windows and for the pages and
// texts the program writes.

namespace pinzo::product_text {
inline constexpr const char* kApplicationTitle = "ピンゾー Ver.4.50";
inline constexpr const char* kMakerLine1 = "Copyright (C) ぱらみ";
inline constexpr const char* kMakerLine2 = "ボウリングスコア管理ソフト";
// The copyright line of the pages the program writes, with its years.
inline constexpr const char* kCopyrightLine = "Copyright (C) 2026 ぱらみ";
}  // namespace pinzo::product_text
