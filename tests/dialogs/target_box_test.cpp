// The target average dialog: its captions, the figures it shows, the
// sentence as the target and the track bar change, and what OK stores.

#include "dialogs/target_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "dialogs/number_edit.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/window_support.h"

namespace pinzo {
namespace {

using test::child;

// Looks up the QLabel with that object name under the box and returns its caption.
QString label(const QWidget& box, const char* name) { return child<QLabel>(box, name)->text(); }

// The settings the dialog opens with; by default a target of 185, the track bar at 50 and a scale
// up to 200.
TargetSettings stored(int target = 185, int position = 50, int maximum = 200) {
    TargetSettings t;
    t.TargetScore = target;
    t.TrackBarPosition = position;
    t.TrackBarMax = maximum;
    return t;
}

TEST(TargetBox, CaptionsOfTheForm) {
    test::ScriptedPrompter prompter;
    // The two texts are the games played so far and their total pins: 18000 / 100 gives the 180.00
    // average checked below.
    TTargetBox box(stored(), QStringLiteral("100"), QStringLiteral("18000"), {}, prompter);
    EXPECT_EQ(box.objectName(), QStringLiteral("TargetBox"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("目標アベレージの設定"));
    const std::pair<const char*, const char*> captions[] = {
        {"TargetScoreLabel", "目標Avg.(&A) :"}, {"NowLabel", "現在 :"}, {"AverageLabel", "Avg."},
        {"GameLabel", "今後の投球ゲーム数(&G) :"}, {"CulcLabel", "計算結果 :"}, {"Label0", "0"},
        {"Label50", "50"}, {"Label100", "100"}, {"Label150", "150"}, {"Label200", "200"},
    };
    for (const auto& [name, caption] : captions) EXPECT_EQ(label(box, name), QString::fromUtf8(caption)) << name;
    EXPECT_EQ(child<QPushButton>(box, "OkButton")->text(), QStringLiteral("OK"));
    auto* bar = child<QSlider>(box, "TrackBar");
    EXPECT_EQ(bar->tickInterval(), 10);
    EXPECT_EQ(bar->pageStep(), 5);
    auto* edit = child<NumberEdit>(box, "TargetScoreEditMemo");
    EXPECT_EQ(edit->maxLength(), 3);
    EXPECT_EQ(std::make_pair(edit->minimum(), edit->maximum()), std::make_pair(0, 300));
}

TEST(TargetBox, TheFiguresAndTheSentenceOnOpening) {
    test::ScriptedPrompter prompter;
    TTargetBox box(stored(), QStringLiteral("100"), QStringLiteral("18000"), {}, prompter);
    EXPECT_EQ(label(box, "GameCountLabel"), QStringLiteral("100 G"));
    EXPECT_EQ(label(box, "AvgScoreLabel"), QStringLiteral("180.00"));
    EXPECT_EQ(child<NumberEdit>(box, "TargetScoreEditMemo")->text(), QStringLiteral("185"));
    EXPECT_EQ(child<QSlider>(box, "TrackBar")->value(), 50);
    EXPECT_EQ(label(box, "NewGameLabel"), QStringLiteral("50 G"));
    // 185 over 150 games (100 played plus 50 on the track bar) is 27750 pins; 27750 - 18000 = 9750
    // still needed, over 50 games that is 195.00.
    EXPECT_EQ(label(box, "ResultLabel"), QStringLiteral("Avg.  195.00  で 目標達成です！"));
}

// Worked figures: 240 at 100 games needs 48000 - 18000 = 30000 pins, or 300.00; 250 at 10 games
// would need 950.00; 100 at 50 games needs 15000, already beaten.
TEST(TargetBox, TheSentenceFollowsTheTargetAndTheTrackBar) {
    struct Case {
        const char* what;
        const char* target;
        int games;
        const char* newGames;
        const char* result;
    };
    // 100 games of 18,000 pins so far; each case starts from the opening.
    const Case cases[] = {
        {"300.00 is reachable", "240", 100, "100 G", "Avg.  300.00  で 目標達成です！"},
        {"below the average", "100", 50, "50 G", "目標Avg. を高く設定してください！"},
        {"out of reach", "250", 10, "10 G", "目標Avg. を低く設定してください！"},
        {"no games to come keep the texts", "170", 0, "50 G", "Avg.  150.00  で 目標達成です！"},
        {"no pins needed keep the texts", "150", 20, "50 G", "Avg.  90.00  で 目標達成です！"},
        {"the average so far names itself", "180", 30, "30 G", "Avg.  180.00  で 目標達成です！"},
        {"an empty field changes nothing", "", 50, "50 G", "Avg.  195.00  で 目標達成です！"},
    };
    // A fresh dialog per case, so no case sees the texts another left behind.
    for (const auto& c : cases) {
        test::ScriptedPrompter prompter;
        TTargetBox box(stored(), QStringLiteral("100"), QStringLiteral("18000"), {}, prompter);
        // The target is set before the track bar: in the zero-games case, 170 at 50 games first
        // gives (25500 - 18000) / 50 = 150.00, which then stays; for 150 at 20 games, 150 * 120 =
        // 18000 needs nothing more, so 90.00 from 50 games stays.
        child<NumberEdit>(box, "TargetScoreEditMemo")->setText(QString::fromUtf8(c.target));
        child<QSlider>(box, "TrackBar")->setValue(c.games);
        EXPECT_EQ(label(box, "NewGameLabel"), QString::fromUtf8(c.newGames)) << c.what;
        EXPECT_EQ(label(box, "ResultLabel"), QString::fromUtf8(c.result)) << c.what;
    }
}

TEST(TargetBox, LettersAreRefusedAndTheSpinButtonSteps) {
    test::ScriptedPrompter prompter;
    TTargetBox box(stored(299), QStringLiteral("100"), QStringLiteral("18000"), {}, prompter);
    box.show();
    auto* edit = child<NumberEdit>(box, "TargetScoreEditMemo");
    edit->setFocus();
    edit->selectAll();
    // The whole field is selected, so "2" replaces 299 and the letter is refused, leaving only
    // "2".
    QTest::keyClicks(edit, QStringLiteral("2a"));
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
    edit->setText(QStringLiteral("299"));
    // The test takes the first tool button inside the UpDown as its up step.
    QToolButton* up = child<UpDown>(box, "TargetScoreUpDown")->findChildren<QToolButton*>().first();
    up->click();
    up->click();
    EXPECT_EQ(edit->text(), QStringLiteral("300")) << "the spin button stops at 300";
    // 300 over 150 games is 45000 pins, leaving 27000 for 50 games, 540.00 a game, so the dialog
    // reports it out of reach.
    EXPECT_EQ(label(box, "ResultLabel"), QStringLiteral("目標Avg. を低く設定してください！"));
}

TEST(TargetBox, OkStoresTheTargetAndTheTrackBar) {
    test::ScriptedPrompter prompter;
    // A target of 500 and a position of 150 are both past what the controls allow, with a track
    // bar maximum of 100.
    TTargetBox box(stored(500, 150, 100), QStringLiteral("100"), QStringLiteral("18000"), {}, prompter);
    auto* edit = child<NumberEdit>(box, "TargetScoreEditMemo");
    EXPECT_EQ(edit->text(), QStringLiteral("300")) << "a stored target beyond the spin button's range";
    EXPECT_EQ(child<QSlider>(box, "TrackBar")->value(), 100) << "a position beyond the maximum";
    EXPECT_EQ(label(box, "Label200"), QStringLiteral("200")) << "the scale stays";

    edit->setText(QStringLiteral("301"));
    // 301 is outside 0 to 300, so OK is refused and one message box is recorded by the prompter.
    EXPECT_FALSE(box.OkButtonClick());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, QStringLiteral("正しい数値 ( 0 から 300 まで ) を入力してください。"));
    // The refused OK leaves the stored values as given, including the 500 and 150 that the
    // controls showed clamped.
    EXPECT_EQ(box.target(), stored(500, 150, 100)) << "a refused OK stores nothing";

    edit->setText(QStringLiteral("190"));
    child<QSlider>(box, "TrackBar")->setValue(40);
    EXPECT_TRUE(box.OkButtonClick());
    // The stored maximum of 100 is kept; only the target and the position change.
    EXPECT_EQ(box.target(), stored(190, 40, 100));
}

}  // namespace
}  // namespace pinzo
