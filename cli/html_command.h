#pragma once

#include <string>
#include <vector>

namespace pinzo::cli {

extern const char* const kHtmlUsage;

// pinzo-cli html FILE [view options]: the bytes of the HTML page the export
// writes for that view (Shift-JIS, CR LF). Returns the exit code.
int htmlCommand(const std::vector<std::string>& args);

}  // namespace pinzo::cli
