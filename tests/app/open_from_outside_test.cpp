// Files that reach the window from outside: named on the command line or
// dropped on it.

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "tests/app/window_fixture.h"

namespace pinzo {
namespace {

using test::q;
using test::qpath;

class OpenFromOutsideTest : public test::WindowTest, public ::testing::Test {
protected:
    // Drops the urls on the window as a file manager does; true when taken.
    bool drop(const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.get(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.get(), &dropped);
        return true;
    }
};

TEST_F(OpenFromOutsideTest, AFileOnTheCommandLineOpensWithoutTheSampleOffer) {
    copySample(dir / "work" / "sample.txt");  // would be offered at a first start
    copySample(dir / "mine.txt");
    TMainBox& b = start(qpath(dir / "mine.txt"));
    EXPECT_TRUE(prompter.boxes.empty());
    EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50 - mine.txt"));
    EXPECT_EQ(b.book().pageCount(), 300);
    EXPECT_FALSE(b.modified());
}

TEST_F(OpenFromOutsideTest, ADroppedFileOpensAfterTheQuestionAboutChanges) {
    copySample(dir / "work" / "sample.txt");
    copySample(dir / "dropped.txt");
    prompter.answers = {1};  // the sample: the book is changed until saved
    TMainBox& b = start();
    ASSERT_TRUE(b.modified());

    EXPECT_FALSE(drop({QUrl(q("https://example.invalid/a.txt"))})) << "no local file";
    EXPECT_FALSE(drop({QUrl::fromLocalFile(qpath(dir / "dropped.txt")), QUrl::fromLocalFile(qpath(dir / "x.txt"))}));

    prompter.answers = {2};  // キャンセル keeps the book
    ASSERT_TRUE(drop({QUrl::fromLocalFile(qpath(dir / "dropped.txt"))}));
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes.back().text, q("sample.txt が変更されています...　保存しますか？　"));
    EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50 - *sample.txt"));

    prompter.answers = {0};  // いいえ: drop the changes, open the file
    ASSERT_TRUE(drop({QUrl::fromLocalFile(qpath(dir / "dropped.txt"))}));
    EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50 - dropped.txt"));
    EXPECT_FALSE(b.modified());
    const auto asked = prompter.boxes.size();
    ASSERT_TRUE(drop({QUrl::fromLocalFile(qpath(dir / "dropped.txt"))})) << "the open file again";
    EXPECT_EQ(prompter.boxes.size(), asked);
    EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50 - dropped.txt"));
}

}  // namespace
}  // namespace pinzo
