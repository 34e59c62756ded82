/*
 * Wires the target average form to TargetAverage: the track bar and the target field feed
 * compute(), which rewrites the games and result labels, and OK copies the checked target and the
 * track bar into target().
 */
#include "dialogs/target_box.h"

#include <QSlider>

#include <algorithm>

#include "dialogs/number_edit.h"
#include "ui_target_box.h"

namespace pinzo {

namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

TTargetBox::TTargetBox(const TargetSettings& target, const QString& gameCountLabel, const QString& totalScoreLabel,
                       DialogPosition position, Prompter& prompter, QWidget* parent)
    : PlacedDialog(position, prompter, parent),
      ui_(std::make_unique<Ui::TTargetBox>()),
      target_(target),
      figures_(gameCountLabel.toStdString(), totalScoreLabel.toStdString()) {
    ui_->setupUi(this);
    Ui::TTargetBox& f = *ui_;
    NumberEdit* edit = f.TargetScoreEditMemo;
    // The field is as wide as one digit more than it allows, plus 12 pixels: a maxLength of 3
    // measures "0000".
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(edit->maxLength() + 1, QLatin1Char('0'))) + 12);
    // The track bar keeps a stored position within its range; a maximum
    // below 0 leaves it none but 0.
    f.TrackBar->setMaximum(std::max(target.TrackBarMax, 0));
    // QSlider clamps a stored position that lies outside 0 to the maximum into that range.
    f.TrackBar->setValue(target.TrackBarPosition);
    // Room for the most games, so that the track bar keeps its length.
    f.NewGameLabel->setMinimumWidth(f.NewGameLabel->fontMetrics().horizontalAdvance(QStringLiteral("0000 G")));
    f.GameCountLabel->setText(text(figures_.texts().games));
    f.AvgScoreLabel->setText(text(figures_.texts().average));
    // The spin button keeps the stored target within 0 to 300.
    edit->setValue(std::clamp(target.TargetScore, edit->minimum(), edit->maximum()));
    connect(f.OkButton, &QPushButton::clicked, this, [this] { okPressed(); });
    connect(f.TrackBar, &QSlider::valueChanged, this, &TTargetBox::TrackBarChange);
    connect(edit, &QLineEdit::textChanged, this, &TTargetBox::TargetScoreEditMemoChange);
    // The labels get their texts before finishForm sizes and places the dialog.
    compute();
    finishForm();
    edit->setFocus();
}

TTargetBox::~TTargetBox() = default;

void TTargetBox::compute() {
    const int typed = ui_->TargetScoreEditMemo->value();
    // A field that holds no number gives -1, which is computed as a target of 0.
    figures_.compute(ui_->TrackBar->value(), std::max(typed, 0));
    ui_->NewGameLabel->setText(text(figures_.texts().newGames));
    ui_->ResultLabel->setText(text(figures_.texts().result));
}

void TTargetBox::TrackBarChange() { compute(); }

void TTargetBox::TargetScoreEditMemoChange() {
    // While the field holds no number, the labels keep the last result.
    if (ui_->TargetScoreEditMemo->value() >= 0) compute();
}

bool TTargetBox::OkButtonClick() {
    // False keeps the dialog open and leaves target() unchanged.
    if (!ui_->TargetScoreEditMemo->checkRange(prompter())) return false;
    target_.TargetScore = ui_->TargetScoreEditMemo->value();
    target_.TrackBarPosition = ui_->TrackBar->value();
    // The stored maximum is the slider's, so a negative one comes back as 0.
    target_.TrackBarMax = ui_->TrackBar->maximum();
    return true;
}

}  // namespace pinzo
