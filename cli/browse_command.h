#pragma once

#include <string>
#include <vector>

namespace pinzo::cli {

// pinzo-cli browse FILE [view options]: the data browser's tables of the
// view, as one JSON object. Returns the exit code.
int browseCommand(const std::vector<std::string>& args);

}  // namespace pinzo::cli
