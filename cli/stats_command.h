#pragma once

#include <string>
#include <vector>

namespace pinzo::cli {

// pinzo-cli stats FILE [options]: the view the main window would show, as
// one JSON object. Returns the exit code.
int statsCommand(const std::vector<std::string>& args);

}  // namespace pinzo::cli
