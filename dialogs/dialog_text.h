#pragma once
// Words every dialog shares, and the product's own name and maker.

namespace pinzo::dialog_text {
inline constexpr const char* kOk = "OK";
inline constexpr const char* kCancel = "キャンセル";
}  // namespace pinzo::dialog_text

namespace pinzo::product_text {
inline constexpr const char* kApplicationTitle = "ピンゾー Ver.4.50";
inline constexpr const char* kMakerLine1 = "Copyright (C) ぱらみ";
inline constexpr const char* kMakerLine2 = "ボウリングスコア管理ソフト";
}  // namespace pinzo::product_text
