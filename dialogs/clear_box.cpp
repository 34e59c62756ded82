/*
 * TClearBox is a plain QDialog that asks how a day is deleted and offers two radio buttons inside
 * one group box. The constructor builds the layout and wires OK and Cancel to accept and reject.
 * It then applies the enabled flag and the starting choice, and centres the dialog over the
 * parent's window. After the dialog closes, method() reads the choice back from the first button
 * alone.
 */
#include "dialogs/clear_box.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/placed_dialog.h"

namespace pinzo {

TClearBox::TClearBox(DeleteMethod checked, bool withDateEnabled, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ClearBox"));
    setWindowTitle(QStringLiteral("データ削除の実行"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("削除の方法を選択してください！"), this);
    label->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(label);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("ClearGroupBox"));
    auto* groupLayout = new QVBoxLayout(group);
    withDate_ = new QRadioButton(QStringLiteral("日付も含めて削除する(&D)"), group);
    withDate_->setObjectName(QStringLiteral("ClearRadioButton1"));
    dataOnly_ = new QRadioButton(QStringLiteral("当日データだけを削除する(&A)"), group);
    dataOnly_->setObjectName(QStringLiteral("ClearRadioButton2"));
    groupLayout->addWidget(withDate_);
    groupLayout->addWidget(dataOnly_);
    layout->addWidget(group);

    const auto [ok, cancel] = addOkCancelButtons(this, layout);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Only the first choice can be disabled; dataOnly_ stays enabled, so one enabled button is
    // always left to be checked.
    withDate_->setEnabled(withDateEnabled);
    // A disabled choice is never the one handed back.
    (checked == DeleteMethod::WithDate && withDateEnabled ? withDate_ : dataOnly_)->setChecked(true);

    // The size is settled first because the centring below reads the dialog's frame width and
    // height.
    adjustSize();
    if (parent) {
        const QRect p = parent->window()->frameGeometry();
        // Example: a parent window at x 100 and 800 wide, with a dialog 300 wide, gives x = 100 +
        // (800 - 300) / 2 = 350; y is found the same way.
        move(p.x() + (p.width() - frameGeometry().width()) / 2, p.y() + (p.height() - frameGeometry().height()) / 2);
    }
}

DeleteMethod TClearBox::method() const {
    // The two buttons share one parent, so Qt keeps them exclusive; any state other than withDate_
    // checked maps to DataOnly.
    return withDate_->isChecked() ? DeleteMethod::WithDate : DeleteMethod::DataOnly;
}

}  // namespace pinzo
