// The file dialogs' filters as the toolkit gets them.

#include <gtest/gtest.h>

#include <QString>

#include "platform/file_dialogs.h"
#include "tests/support/texts.h"

namespace {

using pinzo::test::q;

TEST(FileDialogFilter, AllFilesShowFilesWithoutAnExtension) {
    // Pairs of description and pattern come separated by '|'; the toolkit's form joins each
    // description, with its patterns, by ";;".
    const QString filter = pinzo::dialogFilter(q("ｽｺｱﾌｧｲﾙ(*.txt)|*.txt|すべてのﾌｧｲﾙ(*.*)|*.*"));
#ifdef Q_OS_WIN
    EXPECT_EQ(filter, q("ｽｺｱﾌｧｲﾙ(*.txt);;すべてのﾌｧｲﾙ(*.*)"));
#else
    // Outside Windows "*.*" would skip files without a dot, so it becomes "*".
    EXPECT_EQ(filter, q("ｽｺｱﾌｧｲﾙ(*.txt);;すべてのﾌｧｲﾙ(*)"));
#endif
    // Several patterns separated by ';' end up space separated in parentheses after the
    // description.
    EXPECT_EQ(pinzo::dialogFilter(q("HTML|*.htm;*.html")), q("HTML (*.htm *.html)"));
}

}  // namespace
