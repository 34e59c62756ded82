#pragma once

#include <string>
#include <vector>

namespace pinzo::cli {

extern const char* const kEntryUsage;

// pinzo-cli entry FILE [view options] --name NAME --password PW [options]:
// the ranking address the entry dialog would open for that view. A refusal
// prints the dialog's message and exits 1. Returns the exit code.
int entryCommand(const std::vector<std::string>& args);

}  // namespace pinzo::cli
