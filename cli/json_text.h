#pragma once
// JSON pieces for the subcommands' output.

#include <string>
#include <string_view>

namespace pinzo::cli {

// A JSON string of UTF-8 text.
std::string jsonString(std::string_view utf8);
// A JSON string of Shift-JIS text, such as the book's names.
std::string jsonCp932(std::string_view cp932);

}  // namespace pinzo::cli
