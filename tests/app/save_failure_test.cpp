// A save that fails (a full disk) never ends the program or replaces the
// book: close, new, open and history stop, and the book can go elsewhere.

#include <QFileInfo>

#include <functional>

#include "app/score_document.h"
#include "core/file_system.h"
#include "tests/app/window_fixture.h"
#include "tests/support/trigger_action.h"

namespace pinzo {
namespace {

namespace fs = std::filesystem;
using test::q;
using test::qpath;

// A disk that fills up halfway through every new file.
class FullDisk : public FileSystem {
public:
    int writes = 0;
    WriteStatus writeNewFile(const fs::path& p, std::string_view data, fs::perms perms) override {
        ++writes;
        FileSystem::writeNewFile(p, data.substr(0, data.size() / 2), perms);
        return WriteStatus::WriteFailed;
    }
};

struct Command {
    const char* name;
    std::function<void(TMainBox&)> run;
};

class SaveFailureTest : public test::WindowTest, public ::testing::TestWithParam<Command> {
protected:
    FullDisk full;
    fs::path sample = dir / "work" / "sample.txt";
    fs::path other = dir / "work" / "other.txt";

    // The sample accepted at start: a named book with the modified mark,
    // and another file at the head of the history.
    TMainBox& startOnSample() {
        copySample(sample);
        test::writeBytes(other, "");
        prompter.answers = {1};
        TMainBox& b = start();
        b.document().addToHistory(qpath(other));
        files.open = qpath(other);
        prompter.boxes.clear();
        return b;
    }
    // The book, its name, its mark and its file as they were.
    void expectBookKept(TMainBox& b) {
        EXPECT_TRUE(b.isVisible());
        EXPECT_EQ(b.scoreFilePath(), qpath(sample));
        EXPECT_EQ(b.book().pageCount(), 300);
        EXPECT_TRUE(b.modified());
        EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50 - *sample.txt"));
        EXPECT_EQ(test::readBytes(sample), test::readBytes(fs::path(PINZO_DATA) / "sample.txt"));
        for (const auto& entry : fs::directory_iterator(dir / "work")) {
            EXPECT_NE(entry.path().extension(), ".tmp") << "no half-written file is left";
        }
    }
    // Once there is room, the book can be saved under another name.
    void expectSavedElsewhere(TMainBox& b) {
        b.document().setFileSystem(nullptr);
        files.save = qpath(dir / "work" / "elsewhere.txt");
        test::triggerAction(b, ActionId::SaveAsFileAction);
        EXPECT_FALSE(b.modified());
        EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50 - elsewhere.txt"));
        EXPECT_EQ(test::readBytes(dir / "work" / "elsewhere.txt"), test::readBytes(fs::path(PINZO_DATA) / "sample.txt"));
    }
};

const Command kCommands[] = {
    {"Close", [](TMainBox& b) { EXPECT_FALSE(b.close()) << "the window stays"; }},
    {"New", [](TMainBox& b) { test::triggerAction(b, ActionId::NewFileAction); }},
    {"Open", [](TMainBox& b) { test::triggerAction(b, ActionId::OpenFileAction); }},
    {"History", [](TMainBox& b) { test::triggerAction(b, ActionId::HistoryAction1); }},
};

TEST_P(SaveFailureTest, YesToTheSaveQuestionThenCancelInTheWriteErrorKeepsTheBook) {
    TMainBox& b = startOnSample();
    b.document().setFileSystem(&full);
    // Yes: save; キャンセル in the write error; Yes to anything that would
    // come after (the new-book question) must not be asked.
    prompter.answers = {1, 0, 1};
    GetParam().run(b);
    ASSERT_EQ(prompter.boxes.size(), 2u);
    EXPECT_EQ(prompter.boxes[0].text, q("sample.txt が変更されています...　保存しますか？　"));
    EXPECT_EQ(prompter.boxes[1].kind, q("retry"));
    EXPECT_EQ(prompter.boxes[1].text, q("スコアファイルを書き込みできません。"));
    EXPECT_EQ(prompter.boxes[1].caption, q("書き込みエラー"));
    EXPECT_EQ(prompter.answers.size(), 1u);
    EXPECT_EQ(full.writes, 1);
    EXPECT_EQ(b.statusText(), q("スコアファイルを書き込みできません。"));
    expectBookKept(b);
    prompter.answers.clear();
    expectSavedElsewhere(b);
}

TEST_P(SaveFailureTest, AnUnnamedBookWhoseSaveFailsStaysUnnamed) {
    TMainBox& b = start();
    b.document().addToHistory(qpath(other));
    test::writeBytes(other, "");
    files.open = qpath(other);
    b.setModified(true);
    b.document().setFileSystem(&full);
    files.save = qpath(dir / "work" / "new.txt");
    prompter.answers = {0, 1};  // キャンセル in the write error; nothing after
    GetParam().run(b);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, q("スコアファイルを書き込みできません。"));
    EXPECT_EQ(files.saveAsked, 1);
    EXPECT_TRUE(b.isVisible());
    EXPECT_TRUE(b.modified());
    EXPECT_TRUE(b.scoreFilePath().isEmpty()) << "the name that could not be written is not kept";
    EXPECT_EQ(b.windowTitle(), q("ピンゾー Ver.4.50"));
    EXPECT_FALSE(fs::exists(dir / "work" / "new.txt"));
}

INSTANTIATE_TEST_SUITE_P(EveryCommandThatSavesFirst, SaveFailureTest, ::testing::ValuesIn(kCommands),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SaveFailureRetry, RetryAfterMakingRoomSavesAndCloses) {
    struct Once : FullDisk {
        WriteStatus writeNewFile(const fs::path& p, std::string_view data, fs::perms perms) override {
            return writes == 0 ? FullDisk::writeNewFile(p, data, perms) : FileSystem::writeNewFile(p, data, perms);
        }
    };
    struct Fixture : test::WindowTest {
        void run() {
            copySample(dir / "work" / "sample.txt");
            prompter.answers = {1};
            TMainBox& b = start();
            Once once;
            b.document().setFileSystem(&once);
            prompter.answers = {1, 1};  // Yes: save; 再試行 once there is room
            EXPECT_TRUE(b.close());
            EXPECT_FALSE(b.isVisible());
            EXPECT_FALSE(b.modified());
            EXPECT_EQ(prompter.boxes.back().kind, q("retry"));
            b.document().setFileSystem(nullptr);
        }
    } fixture;
    fixture.run();
}

}  // namespace
}  // namespace pinzo
