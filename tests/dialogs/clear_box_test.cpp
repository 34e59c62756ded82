// The delete-method dialog: its texts, the choice it starts with and hands
// back, and its place over the edit dialog.

#include "dialogs/clear_box.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "tests/support/window_support.h"

namespace pinzo {
namespace {

using test::child;

TEST(ClearBox, Captions) {
    TClearBox box(DeleteMethod::WithDate, true);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("データ削除の実行"));
    const std::pair<const char*, const char*> captions[] = {
        {"ClearRadioButton1", "日付も含めて削除する(&D)"},
        {"ClearRadioButton2", "当日データだけを削除する(&A)"},
        {"OkButton", "OK"},
        {"CancelButton", "キャンセル"},
    };
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(child<QAbstractButton>(box, name)->text(), QString::fromUtf8(caption)) << name;
    EXPECT_EQ(child<QLabel>(box, "Label1")->text(), QStringLiteral("削除の方法を選択してください！"));
    EXPECT_TRUE(child<QRadioButton>(box, "ClearRadioButton1")->parent() == child<QGroupBox>(box, "ClearGroupBox"));
}

// Each case gives the method and the enabled flag the box is built with, an optional radio click,
// the choice method() reports before any click, and the choice it reports after OK.
TEST(ClearBox, HandsBackTheChoiceAndNeverADisabledOne) {
    struct Case {
        DeleteMethod checked;
        bool withDateEnabled;
        const char* press;  // a radio button the user picks, or nullptr
        DeleteMethod shown;
        DeleteMethod result;
    };
    const Case cases[] = {
        {DeleteMethod::WithDate, true, nullptr, DeleteMethod::WithDate, DeleteMethod::WithDate},
        {DeleteMethod::WithDate, true, "ClearRadioButton2", DeleteMethod::WithDate, DeleteMethod::DataOnly},
        {DeleteMethod::DataOnly, true, "ClearRadioButton1", DeleteMethod::DataOnly, DeleteMethod::WithDate},
        // A single date in the index: only its data can go.
        {DeleteMethod::WithDate, false, "ClearRadioButton1", DeleteMethod::DataOnly, DeleteMethod::DataOnly},
    };
    for (const Case& c : cases) {
        TClearBox box(c.checked, c.withDateEnabled);
        box.show();
        // The with-date radio button's enabled state follows the second constructor argument.
        EXPECT_EQ(child<QRadioButton>(box, "ClearRadioButton1")->isEnabled(), c.withDateEnabled);
        // Read before any click, this is the starting choice: when the with-date option is
        // disabled, a requested WithDate falls back to DataOnly.
        EXPECT_EQ(box.method(), c.shown);
        // In the last case the click lands on a disabled button, so the choice must stay DataOnly.
        if (c.press) test::press(box, c.press);
        test::press(box, "OkButton");
        EXPECT_EQ(box.result(), QDialog::Accepted);
        // The pressed button's name, or "no click", is streamed into a failure so the failing case
        // can be told apart.
        EXPECT_EQ(box.method(), c.result) << (c.press ? c.press : "no click");
    }
}

// The box is centred at construction from its parent's frame: for an edit frame at x 100 and 600
// wide and a box frame 200 wide, the box's x is 100 + (600 - 200) / 2 = 300.
TEST(ClearBox, OpensCentredOverTheEditDialog) {
    QWidget edit;
    edit.setGeometry(100, 120, 600, 400);
    edit.show();
    // The edit dialog is passed as the third constructor argument, and the box is not shown before
    // its geometry is read.
    TClearBox box(DeleteMethod::WithDate, true, &edit);
    const QRect e = edit.frameGeometry();
    const QRect b = box.frameGeometry();
    EXPECT_EQ(b.x(), e.x() + (e.width() - b.width()) / 2);
    EXPECT_EQ(b.y(), e.y() + (e.height() - b.height()) / 2);
    // Closing with キャンセル yields Rejected, where OK yields Accepted in the test above.
    test::press(box, "CancelButton");
    EXPECT_EQ(box.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace pinzo
