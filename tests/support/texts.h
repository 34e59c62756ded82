#pragma once
// The tests' way to write the program's texts: a Qt string from a UTF-8
// literal, and the Shift-JIS bytes a score file holds.

#include <QString>

#include "tests/support/sjis.h"

namespace pinzo::test {

inline QString q(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace pinzo::test
