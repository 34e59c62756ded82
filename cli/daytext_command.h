#pragma once

#include <string>
#include <vector>

namespace pinzo::cli {

extern const char* const kDaytextUsage;

// pinzo-cli daytext FILE --date YYYY-MM-DD [options]: the clipboard day text
// of that date as the edit dialog would copy it. Returns the exit code.
int daytextCommand(const std::vector<std::string>& args);

}  // namespace pinzo::cli
