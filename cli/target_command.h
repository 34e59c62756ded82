#pragma once

#include <string>
#include <vector>

namespace pinzo::cli {

// pinzo-cli target FILE [view options] [--target A] [--games N]: the
// target dialog's labels for the view's figures, as one JSON object.
// Returns the exit code.
int targetCommand(const std::vector<std::string>& args);

}  // namespace pinzo::cli
