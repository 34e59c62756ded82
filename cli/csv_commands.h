#pragma once

#include <string>
#include <vector>

namespace pinzo::cli {

extern const char* const kImportUsage;

// pinzo-cli export FILE [view options] [--output PATH]: the CSV of the
// view's listed (or --select'ed) page records, UTF-8 with CR LF, on stdout
// or written whole to PATH. Returns the exit code.
int exportCommand(const std::vector<std::string>& args);

// pinzo-cli import FILE CSVFILE [--write]: the days of the CSV added to the
// score file through the edit dialog's rules. Tells what it adds, replaces
// and leaves; writes the file (the old one kept as ".bak") only with
// --write and only when every row is good. Returns the exit code.
int importCommand(const std::vector<std::string>& args);

}  // namespace pinzo::cli
