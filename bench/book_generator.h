#pragma once
// Believable score files of any size, always the same for the same options.

#include <string>

namespace pinzo::bench {

struct BookOptions {
    int pages = 300;          // page records to write
    int firstYear = 2022;     // the first bowling day falls in January
    int lastDate = 20261213;  // the last day of the regular diary
    bool extras = true;       // a future page, an 8-game page and edited days at the end
};

// The bytes of a score file in the program's own form (Shift-JIS, CR LF).
std::string generateScoreFile(const BookOptions& options);

// The largest book a score file may hold: 5000 page records from 2000 on,
// made once per process.
const std::string& largestBook();

}  // namespace pinzo::bench
