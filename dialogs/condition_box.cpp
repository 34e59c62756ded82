#include "dialogs/condition_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/qt_text.h"

namespace pinzo {

TConditionBox::TConditionBox(const QString& caption, const std::vector<std::string>& names, DialogPosition position,
                             Prompter& prompter, QWidget* parent)
    : PlacedDialog(position, prompter, parent) {
    setObjectName(QStringLiteral("ConditionBox"));
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("ConditionComboBox"));
    // The condition's caption is the window's title only: the box is named after it.
    combo_->setAccessibleName(caption);
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // The names are offered, never completed: a condition is often a part.
    combo_->setCompleter(nullptr);
    combo_->setDuplicatesEnabled(true);
    for (const std::string& name : names) combo_->addItem(fromCp932(name));
    combo_->setCurrentIndex(-1);
    QLineEdit* edit = combo_->lineEdit();
    edit->clear();
    // Typing stops at 40 characters, but a listed name is taken whole: a cut
    // name would never equal the centre's name as a whole word.
    edit->setMaxLength(kMaxLength);
    const auto takeWhole = [this, edit](int index) {
        if (index < 0) return;
        const QString name = combo_->itemText(index);
        edit->setMaxLength(std::max<int>(kMaxLength, static_cast<int>(name.size())));
        edit->setText(name);
    };
    connect(combo_, &QComboBox::currentIndexChanged, this, takeWhole);
    connect(combo_, &QComboBox::activated, this, takeWhole);
    connect(edit, &QLineEdit::textEdited, this, [edit](const QString& text) {
        edit->setMaxLength(std::max<int>(kMaxLength, static_cast<int>(text.size())));
    });
    // Room for a long centre name without the dialog growing with the list.
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo_->setMinimumContentsLength(24);
    layout->addWidget(combo_);
    addOkCancelRow(layout);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    finishForm();
}

QString TConditionBox::text() const { return combo_->currentText(); }

}  // namespace pinzo
