// The reference-month dialog: its captions, OK with the chosen month, and
// the range messages of its number fields.

#include "dialogs/date_box.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "dialogs/number_edit.h"
#include "tests/support/scripted_prompter.h"
#include "tests/support/window_support.h"
#include "tests/support/texts.h"

namespace pinzo {
namespace {

using test::q;

// Tests for TDateBox, the dialog that picks a reference year and month. Each case builds a new
// dialog that starts at 2008-03-01, with a ScriptedPrompter that records each message box rather
// than showing it. The tests check the captions and how OK and Cancel end the dialog. They also
// check that out-of-range year or month text brings up one error and leaves both the dialog and
// its reference date unchanged. The last test calls OkButtonClick, the field accessors and
// checkRange directly, with no window shown.
TEST(DateBox, CaptionsAreTheDialogsOwn) {
    test::ScriptedPrompter prompter;
    TDateBox box({2008, 3, 1}, false, {}, prompter);
    EXPECT_EQ(box.windowTitle(), q("一覧表示の指定"));
    const std::vector<std::pair<const char*, const char*>> labels = {
        {"YearLabel", "年"}, {"MonthLabel", "月"}, {"CommentLabel", "を基準にする"}};
    // The streamed name tags each failure with the label whose caption differed.
    for (const auto& [name, caption] : labels) EXPECT_EQ(test::child<QLabel>(box, name)->text(), q(caption)) << name;
    EXPECT_EQ(test::child<QPushButton>(box, "OkButton")->text(), q("OK"));
    EXPECT_EQ(test::child<QPushButton>(box, "CancelButton")->text(), q("キャンセル"));
    // OK is the default button, so Enter in a field accepts the dialog.
    EXPECT_TRUE(test::child<QPushButton>(box, "OkButton")->isDefault());
}

TEST(DateBox, OkHandsBackTheChosenMonthOrCancelsWhenUnchanged) {
    struct Case {
        const char* year;
        const char* month;
        int result;
        Date reference;
    };
    // Two changed months are accepted. Leaving 2008/3 unchanged ends as Rejected with the
    // reference untouched, so OK on the starting month acts like Cancel.
    const std::vector<Case> cases = {
        {"2008", "1", QDialog::Accepted, {2008, 1, 1}},
        {"1980", "12", QDialog::Accepted, {1980, 12, 1}},
        {"2008", "3", QDialog::Rejected, {2008, 3, 1}},  // unchanged
    };
    for (const Case& c : cases) {
        test::ScriptedPrompter prompter;
        // A new prompter and box for each case keep earlier messages out of the emptiness check
        // below.
        TDateBox box({2008, 3, 1}, false, {}, prompter);
        // The dialog is shown first, so isVisible afterwards tells whether the OK press closed it.
        box.show();
        test::child<NumberEdit>(box, "YearEditMemo")->setText(q(c.year));
        test::child<NumberEdit>(box, "MonthEditMemo")->setText(q(c.month));
        test::press(box, "OkButton");
        EXPECT_FALSE(box.isVisible()) << c.year << "/" << c.month;
        EXPECT_EQ(box.result(), c.result) << c.year << "/" << c.month;
        EXPECT_EQ(box.reference(), c.reference) << c.year << "/" << c.month;
        EXPECT_TRUE(prompter.boxes.empty());
    }
}

TEST(DateBox, OutOfRangeNumbersKeepTheDialogOpen) {
    struct Case {
        const char* year;
        const char* month;
        const char* message;
    };
    // The year bound is 1980 to 2079 and the month bound is 1 to 12. An empty year is refused with
    // the same year message as 1979.
    const std::vector<Case> cases = {
        {"1979", "3", "正しい数値 ( 1980 から 2079 まで ) を入力してください。"},
        {"", "3", "正しい数値 ( 1980 から 2079 まで ) を入力してください。"},
        {"2008", "0", "正しい数値 ( 1 から 12 まで ) を入力してください。"},
        {"2008", "13", "正しい数値 ( 1 から 12 まで ) を入力してください。"},
    };
    for (const Case& c : cases) {
        test::ScriptedPrompter prompter;
        TDateBox box({2008, 3, 1}, false, {}, prompter);
        box.show();
        test::child<NumberEdit>(box, "YearEditMemo")->setText(q(c.year));
        test::child<NumberEdit>(box, "MonthEditMemo")->setText(q(c.month));
        test::press(box, "OkButton");
        EXPECT_TRUE(box.isVisible()) << c.year << "/" << c.month;
        // Each refused press gives exactly one message. A second message would mean both fields
        // were reported, or one was reported twice.
        ASSERT_EQ(prompter.boxes.size(), 1u) << c.year << "/" << c.month;
        EXPECT_EQ(prompter.boxes[0].kind, q("error"));
        EXPECT_EQ(prompter.boxes[0].text, q(c.message));
        // A refusal never changes the reference date, which stays at the construction value.
        EXPECT_EQ(box.reference(), (Date{2008, 3, 1}));
        // The box is hidden so that it is not left open when the next case starts.
        box.hide();
    }
}

TEST(DateBox, OkOnlyWhenTheMonthChangedAndTheNumbersAreInRange) {
    test::ScriptedPrompter prompter;
    TDateBox same({2008, 3, 1}, false, {}, prompter);
    // Called directly, OkButtonClick returns false for an unchanged month, which is the same
    // result that Cancel gives.
    EXPECT_FALSE(same.OkButtonClick()) << "unchanged: the Cancel result";

    TDateBox changed({2008, 3, 1}, false, {}, prompter);
    // setValue changes the field without the widget being shown or typed into.
    changed.monthEdit()->setValue(1);
    EXPECT_TRUE(changed.OkButtonClick());
    EXPECT_EQ(changed.reference(), (Date{2008, 1, 1}));

    // With true as the second argument, the month field is disabled and only the year is checked.
    TDateBox wrong({2008, 3, 1}, true, {}, prompter);
    EXPECT_FALSE(wrong.monthEdit()->isEnabled()) << "the year view needs no month";
    wrong.yearEdit()->setText(QStringLiteral("2100"));
    // checkRange reports through the prompter it is given, so one error appears without any button
    // press.
    EXPECT_FALSE(wrong.yearEdit()->checkRange(prompter));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].kind, q("error"));
    EXPECT_EQ(prompter.boxes[0].text, q("正しい数値 ( 1980 から 2079 まで ) を入力してください。"));
    wrong.yearEdit()->setText(QStringLiteral("x"));
    // Text that is not a number reads as -1.
    EXPECT_EQ(wrong.yearEdit()->value(), -1);
}

}  // namespace
}  // namespace pinzo
