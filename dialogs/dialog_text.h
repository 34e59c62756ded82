#pragma once
// Words every dialog shares; the product's own name and maker come from core.

#include "core/product_text.h"

namespace pinzo::dialog_text {
inline constexpr const char* kOk = "OK";
inline constexpr const char* kCancel = "キャンセル";
}  // namespace pinzo::dialog_text
