#pragma once
// What every fuzzer here shares: a failed check is a finding.

#include <cstdlib>

namespace pinzo::fuzz {

inline void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace pinzo::fuzz
