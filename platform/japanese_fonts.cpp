#include "platform/japanese_fonts.h"

namespace pinzo {

QStringList proportionalJapaneseFonts() {
    QStringList fonts{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic")};
#if defined(Q_OS_WIN)
    fonts << QStringLiteral("Meiryo") << QStringLiteral("Yu Gothic");
#elif defined(Q_OS_MACOS)
    fonts << QStringLiteral("Hiragino Sans") << QStringLiteral("Hiragino Kaku Gothic ProN");
#else
    // IPA Gothic first: its half-width characters, digits above all, are
    // half an em wide like the designed font's, so three digits fit the
    // designed game columns. IPA P Gothic's digits are wider.
    fonts << QStringLiteral("IPAGothic") << QStringLiteral("IPAPGothic");
#endif
    fonts << QStringLiteral("Noto Sans CJK JP") << QStringLiteral("Droid Sans Fallback");
    return fonts;
}

QStringList fixedJapaneseFonts() {
    QStringList fonts{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic")};
#if defined(Q_OS_WIN)
    fonts << QStringLiteral("BIZ UDGothic") << QStringLiteral("Yu Gothic");
#elif defined(Q_OS_MACOS)
    fonts << QStringLiteral("Osaka-Mono") << QStringLiteral("Hiragino Sans");
#else
    fonts << QStringLiteral("IPAGothic");
#endif
    fonts << QStringLiteral("Noto Sans Mono CJK JP");
    return fonts;
}

}  // namespace pinzo
