#pragma once
// Shift-JIS bytes of the book and the settings as the toolkit's text, and
// back: the one place where they meet a widget or the native settings.

#include <QString>

#include <string>
#include <string_view>

namespace pinzo {

QString fromCp932(std::string_view bytes);
// A character without a Shift-JIS form becomes "?".
std::string toCp932(const QString& text);

}  // namespace pinzo
