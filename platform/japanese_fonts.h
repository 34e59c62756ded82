#pragma once
// The fonts the program was designed with, then each system's own Japanese
// fonts: Meiryo and Yu Gothic on Windows, Hiragino Sans on macOS, IPA on
// Linux. Qt takes the first one the machine has.

#include <QStringList>

namespace pinzo {

// ＭＳ Ｐゴシック and its stand-ins, for the score list.
QStringList proportionalJapaneseFonts();
// ＭＳ ゴシック and its stand-ins, for texts laid out in columns.
QStringList fixedJapaneseFonts();

}  // namespace pinzo
