#pragma once
// The baseline of the book measurements: only split a score file's bytes
// into lines, the least any reader has to do.

#include <malloc.h>

#include <string>
#include <string_view>
#include <vector>

namespace pinzo::bench {

// glibc gives freed memory back to the system or keeps it depending on what
// the process did before, which can change a measurement tenfold through
// page faults alone. Keeping it makes every benchmark in every binary pay
// the same, and compares the work itself.
inline const bool steadyAllocator = [] {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    return true;
}();

inline std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t lf = bytes.find('\n', at);
        if (lf == std::string_view::npos) lf = bytes.size();
        const std::size_t end = lf > at && bytes[lf - 1] == '\r' ? lf - 1 : lf;
        lines.emplace_back(bytes.substr(at, end - at));
        at = lf + 1;
    }
    return lines;
}

}  // namespace pinzo::bench
