#pragma once
// What the command line needs from the system to behave the same on every
// platform: its arguments as UTF-8 and its output as the bytes it prints.

#include <string>
#include <vector>

namespace pinzo::cli {

// The arguments after the program's name, as UTF-8. On Windows argv is in
// the ANSI code page, which loses every Japanese name: they come from the
// wide command line there.
std::vector<std::string> utf8Arguments(int argc, char** argv);

// Standard output and error take bytes unchanged (Windows would add a CR
// before every LF), and a Windows console shows them as UTF-8.
void useByteOutput();

}  // namespace pinzo::cli
