// The file dialogs' filters as the toolkit gets them.

#include <gtest/gtest.h>

#include <QString>

#include "platform/file_dialogs.h"

namespace {

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(FileDialogFilter, AllFilesShowFilesWithoutAnExtension) {
    const QString filter = pinzo::dialogFilter(q("ｽｺｱﾌｧｲﾙ(*.txt)|*.txt|すべてのﾌｧｲﾙ(*.*)|*.*"));
#ifdef Q_OS_WIN
    EXPECT_EQ(filter, q("ｽｺｱﾌｧｲﾙ(*.txt);;すべてのﾌｧｲﾙ(*.*)"));
#else
    EXPECT_EQ(filter, q("ｽｺｱﾌｧｲﾙ(*.txt);;すべてのﾌｧｲﾙ(*)"));
#endif
    EXPECT_EQ(pinzo::dialogFilter(q("HTML|*.htm;*.html")), q("HTML (*.htm *.html)"));
}

}  // namespace
