/*
 * Edits copies of the chart settings and chart colours in a tabbed form. The constructor groups
 * the form's number fields, radio groups and swatches, wires the handlers, and load() fills the
 * form from the copies. Colour pages show either the point chart or the average chart. Edits go
 * into the array or Background picked by the radio button, so switching charts keeps both sets.
 * OkButtonClick validates enabled fields, then writes the form back into chart_ and colours_ and
 * records which settings changed.
 */
#include "dialogs/chart_box.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <algorithm>

#include "dialogs/number_edit.h"
#include "ui_chart_box.h"

namespace pinzo {

namespace {

// A stored 3D depth of 100 is a flat chart; the field offers 0 for it.
constexpr int kFlat3D = 100;

// Enables or disables a number field's label, edit and spin buttons together, so the three never
// disagree.
void setFieldEnabled(QWidget* label, QWidget* edit, QWidget* upDown, bool on) {
    label->setEnabled(on);
    edit->setEnabled(on);
    upDown->setEnabled(on);
}

}  // namespace

TChartBox::TChartBox(const ChartSettings& chart, const ChartColorSettings& colours, DialogPosition position,
                     Prompter& prompter, QWidget* parent)
    : PlacedDialog(position, prompter, parent),
      chart_(chart),
      colours_(colours),
      ui_(std::make_unique<Ui::TChartBox>()) {
    ui_->setupUi(this);
    bindOkCancel(ui_->OkButton, ui_->CancelButton);
    connectForm();
    load();
    finishForm();
}

TChartBox::~TChartBox() = default;

void TChartBox::connectForm() {
    Ui::TChartBox& f = *ui_;
    // Each field gathers its edit, spin buttons and label in one NumberField, so the enable
    // handlers and OK treat them as a unit.
    pointBars_ = {f.PointPageEditMemo, f.PointPageUpDown, f.PointPageLabel};
    pointWidth_ = {f.PointWidthEditMemo, f.PointWidthUpDown, f.PointWidthLabel};
    point3D_ = {f.Point3DEditMemo, f.Point3DUpDown, f.Point3DLabel};
    pointStandard_ = {f.PointStandardEditMemo, f.PointStandardUpDown, f.PointStandardLabel};
    avgWidth_ = {f.AvgWidthEditMemo, f.AvgWidthUpDown, f.AvgWidthLabel};
    avgHeight_ = {f.AvgHeightEditMemo, f.AvgHeightUpDown, f.AvgHeightLabel};
    avgLine_ = {f.AvgLineEditMemo, f.AvgLineUpDown, f.AvgLineLabel};
    avg3D_ = {f.Avg3DEditMemo, f.Avg3DUpDown, f.Avg3DLabel};
    avgMax_ = {f.AvgMaxEditMemo, f.AvgMaxUpDown, f.AvgMaxLabel};
    avgMin_ = {f.AvgMinEditMemo, f.AvgMinUpDown, f.AvgMinLabel};
    avg360Max_ = {f.Avg360MaxEditMemo, f.Avg360MaxUpDown, f.Avg360MaxLabel};
    countsWidth_ = {f.AvgCountsWidthEditMemo, f.AvgCountsWidthUpDown, f.AvgCountsWidthLabel};
    countsMax_ = {f.AvgCountsMaxEditMemo, f.AvgCountsMaxUpDown, f.AvgCountsMaxLabel};
    // A field is as wide as one digit more than it takes, whatever the font.
    for (NumberEdit* edit : findChildren<NumberEdit*>()) {
        // Example: a field taking at most 3 characters gets the width of "0000" in its own font,
        // plus 12 pixels.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(edit->maxLength() + 1, QLatin1Char('0'))) +
                            12);
    }
    pointStep_ = radioGroup(f.PointStepRadioGroup);
    direction_ = radioGroup(f.DirectionRadioGroup);
    chartIndex_ = radioGroup(f.ChartIndexRadioGroup);
    seriesSwatches_ = {f.GamesColorPanel, f.SeriesColorPanel, f.SeriesColorPanel1, f.SeriesColorPanel2,
                       f.SeriesColorPanel3};

    connect(f.PointAutoCheckBox, &QCheckBox::clicked, this, &TChartBox::PointAutoCheckBoxClick);
    connect(f.AvgAutoCheckBox, &QCheckBox::clicked, this, &TChartBox::AvgAutoCheckBoxClick);
    connect(f.Avg360AutoCheckBox, &QCheckBox::clicked, this, &TChartBox::Avg360AutoCheckBoxClick);
    connect(f.AvgCountsGameCheckBox, &QCheckBox::clicked, this, &TChartBox::AvgCountsGameCheckBoxClick);
    connect(f.AvgCountsAutoCheckBox, &QCheckBox::clicked, this, &TChartBox::AvgCountsAutoCheckBoxClick);
    connect(f.AvgCountsColorChangeButton, &QPushButton::clicked, this, &TChartBox::AvgCountsColorChangeButtonClick);
    connect(f.PointSeriesColorRadioButton, &QRadioButton::clicked, this, &TChartBox::SeriesChartRadioClick);
    connect(f.AvgSeriesColorRadioButton, &QRadioButton::clicked, this, &TChartBox::SeriesChartRadioClick);
    QPushButton* const seriesButtons[] = {f.GamesColorButton, f.SeriesColorButton, f.SeriesColorButton1,
                                          f.SeriesColorButton2, f.SeriesColorButton3};
    // Each button passes its row, so row i of the series page edits entry i of whichever series
    // array is shown.
    for (int i = 0; i < kColourRows; ++i) {
        connect(seriesButtons[i], &QPushButton::clicked, this, [this, i] { SeriesColorButtonClick(i); });
    }
    connect(f.PointColorRadioButton, &QRadioButton::clicked, this, &TChartBox::ColorChartRadioClick);
    connect(f.AvgColorRadioButton, &QRadioButton::clicked, this, &TChartBox::ColorChartRadioClick);
    connect(f.ColorButton, &QPushButton::clicked, this, &TChartBox::ColorButtonClick);
    connect(f.StartColorButton, &QPushButton::clicked, this, &TChartBox::StartColorButtonClick);
    connect(f.EndColorButton, &QPushButton::clicked, this, &TChartBox::EndColorButtonClick);
    connect(f.GradientCheckBox, &QCheckBox::clicked, this, &TChartBox::GradientCheckBoxClick);
    connect(direction_, &QButtonGroup::idClicked, this, &TChartBox::DirectionRadioGroupClick);
}

void TChartBox::paintSwatch(QFrame* swatch, Colour c) {
    QPalette palette = swatch->palette();
    // System colours have no RGB of their own; the dialog's button colour
    // stands in for them.
    palette.setColor(QPalette::Window,
                     c.isPlain() ? QColor(c.red(), c.green(), c.blue()) : this->palette().color(QPalette::Button));
    swatch->setPalette(palette);
}

void TChartBox::load() {
    // The spin buttons keep a loaded value inside their range.
    const auto show = [](const NumberField& f, int v) {
        f.edit->setValue(std::clamp(v, f.edit->minimum(), f.edit->maximum()));
    };
    // The stored flat value 100 appears as 0 in the field; OkButtonClick turns 0 back into 100.
    const auto show3D = [&show](const NumberField& f, int v) { show(f, v == kFlat3D ? 0 : v); };
    const ChartSettings& c = chart_;

    ui_->PointAutoCheckBox->setChecked(c.PointAuto);
    // setChecked does not emit clicked, so each enable handler is called by hand after its box is
    // set.
    PointAutoCheckBoxClick();
    show(pointBars_, c.PointBarCount);
    show(pointWidth_, c.PointWidthPercent);
    show3D(point3D_, c.Point3D);
    show(pointStandard_, c.PointStandard);
    ui_->PointFrameCheckBox->setChecked(c.PointFrame);
    // Button id 0 stands for PointStep being true; OkButtonClick reads the same mapping back.
    pointStep_->button(c.PointStep ? 0 : 1)->setChecked(true);

    ui_->AvgAutoCheckBox->setChecked(c.AvgAuto);
    AvgAutoCheckBoxClick();
    ui_->AvgMonthlyCheckBox->setChecked(c.AvgMonthly);
    ui_->Avg360AutoCheckBox->setChecked(c.Avg360Auto);
    Avg360AutoCheckBoxClick();
    show(avgWidth_, c.AvgWidth);
    show(avgHeight_, c.AvgHeight);
    show(avgLine_, c.AvgLine);
    show3D(avg3D_, c.Avg3D);
    ui_->AvgFrameCheckBox->setChecked(c.AvgFrame);
    show(avgMax_, c.AvgMax);
    show(avgMin_, c.AvgMin);
    show(avg360Max_, c.Avg360Max);

    ui_->AvgCountsGameCheckBox->setChecked(c.AvgCountsGame);
    show(countsWidth_, c.AvgCountsWidthPercent);
    ui_->AvgCountsFrameCheckBox->setChecked(c.AvgCountsFrame);
    avgCounts_ = c.AvgCountsColor;
    paintSwatch(ui_->AvgCountsColorPanel, avgCounts_);
    ui_->AvgCountsAutoCheckBox->setChecked(c.AvgCountsAuto);
    // Runs after the auto box is set, because it ends in AvgCountsAutoCheckBoxClick, which reads
    // both boxes.
    AvgCountsGameCheckBoxClick();
    show(countsMax_, c.AvgCountsMax);

    const ChartColorSettings& k = colours_;
    pointSeries_ = {k.PointGamesColor, k.PointSeriesColor, k.PointSeriesColor1, k.PointSeriesColor2,
                    k.PointSeriesColor3};
    avgSeries_ = {k.AvgGamesColor, k.AvgSeriesColor, k.AvgSeriesColor1, k.AvgSeriesColor2, k.AvgSeriesColor3};
    // An unknown direction draws top to bottom, the first item.
    const auto direction = [](int d) { return d >= 0 && d <= 3 ? d : 0; };
    pointBackground_ = {k.PointColor, k.PointStartColor, k.PointEndColor, k.PointGradient, direction(k.PointDirection)};
    avgBackground_ = {k.AvgColor, k.AvgStartColor, k.AvgEndColor, k.AvgGradient, direction(k.AvgDirection)};

    if (QAbstractButton* item = chartIndex_->button(c.ChartIndex)) item->setChecked(true);

    // The pages open on the point chart, so the series and background swatches first show
    // pointSeries_ and pointBackground_.
    ui_->PointSeriesColorRadioButton->setChecked(true);
    ui_->PointColorRadioButton->setChecked(true);
    showSeriesColours();
    showBackground();

    // Example: a stored 2 reopens the game count page; a stored 5, -1 or 9 opens the chart index
    // page. OK stores the current tab, so this always round-trips.
    ui_->ChartPageControl->setCurrentIndex(c.CustomPage >= PointPage && c.CustomPage < ChartIndexPage ? c.CustomPage
                                                                                                      : ChartIndexPage);
}

void TChartBox::PointAutoCheckBoxClick() {
    setFieldEnabled(pointStandard_.label, pointStandard_.edit, pointStandard_.upDown,
                    !ui_->PointAutoCheckBox->isChecked());
}

// With automatic scaling on, both the highest and lowest average are fixed by the chart, so both
// fields are disabled.
void TChartBox::AvgAutoCheckBoxClick() {
    const bool on = !ui_->AvgAutoCheckBox->isChecked();
    setFieldEnabled(avgMax_.label, avgMax_.edit, avgMax_.upDown, on);
    setFieldEnabled(avgMin_.label, avgMin_.edit, avgMin_.upDown, on);
}

void TChartBox::Avg360AutoCheckBoxClick() {
    setFieldEnabled(avg360Max_.label, avg360Max_.edit, avg360Max_.upDown, !ui_->Avg360AutoCheckBox->isChecked());
}

void TChartBox::AvgCountsGameCheckBoxClick() {
    const bool on = ui_->AvgCountsGameCheckBox->isChecked();
    ui_->AvgCountsBarGroupBox->setEnabled(on);
    ui_->AvgCountsMaxGroupBox->setEnabled(on);
    setFieldEnabled(countsWidth_.label, countsWidth_.edit, countsWidth_.upDown, on);
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->AvgCountsFrameCheckBox, ui_->AvgCountsColorPanel,
                                                      ui_->AvgCountsColorChangeButton, ui_->AvgCountsAutoCheckBox}) {
        w->setEnabled(on);
    }
    AvgCountsAutoCheckBoxClick();
}

void TChartBox::AvgCountsAutoCheckBoxClick() {
    // The maximum count is editable only while counts are shown and not scaled automatically.
    setFieldEnabled(countsMax_.label, countsMax_.edit, countsMax_.upDown,
                    ui_->AvgCountsGameCheckBox->isChecked() && !ui_->AvgCountsAutoCheckBox->isChecked());
}

bool TChartBox::pointSeriesChosen() const { return !ui_->AvgSeriesColorRadioButton->isChecked(); }
bool TChartBox::pointBackgroundChosen() const { return !ui_->AvgColorRadioButton->isChecked(); }

// Returns a reference, so colour buttons write straight into the point or average array picked by
// the series radio buttons.
std::array<Colour, TChartBox::kColourRows>& TChartBox::shownSeries() {
    return pointSeriesChosen() ? pointSeries_ : avgSeries_;
}

TChartBox::Background& TChartBox::shownBackground() {
    return pointBackgroundChosen() ? pointBackground_ : avgBackground_;
}

void TChartBox::showSeriesColours() {
    const auto& shown = shownSeries();
    for (std::size_t i = 0; i < shown.size(); ++i) paintSwatch(seriesSwatches_[i], shown[i]);
}

void TChartBox::showBackground() {
    const Background& b = shownBackground();
    paintSwatch(ui_->ColorPanel, b.plain);
    paintSwatch(ui_->EndColorPanel, b.end);
    paintSwatch(ui_->StartColorPanel, b.start);
    ui_->GradientCheckBox->setChecked(b.gradient);
    // The gradient box is set before enableGradient, which reads it to decide which colour buttons
    // apply.
    direction_->button(b.direction)->setChecked(true);
    enableGradient();
}

void TChartBox::enableGradient() {
    const bool on = ui_->GradientCheckBox->isChecked();
    ui_->ColorButton->setEnabled(!on);
    ui_->StartColorButton->setEnabled(on);
    ui_->EndColorButton->setEnabled(on);
    ui_->DirectionRadioGroup->setEnabled(on);
}

void TChartBox::SeriesChartRadioClick() { showSeriesColours(); }

void TChartBox::ColorChartRadioClick() { showBackground(); }

void TChartBox::GradientCheckBoxClick() {
    shownBackground().gradient = ui_->GradientCheckBox->isChecked();
    enableGradient();
}

void TChartBox::DirectionRadioGroupClick() {
    // checkedId is -1 when no direction is checked; the stored direction is then left as it was.
    if (direction_->checkedId() >= 0) shownBackground().direction = direction_->checkedId();
}

// Virtual so a test can return a colour without opening the system dialog.
std::optional<QColor> TChartBox::chooseColour(const QColor& current) {
    const QColor chosen = QColorDialog::getColor(current, this);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

bool TChartBox::askColour(Colour& c) {
    // A picked colour always becomes a plain RGB Colour, so a system colour is replaced by a fixed
    // one after any successful pick.
    const QColor current = c.isPlain() ? QColor(c.red(), c.green(), c.blue()) : palette().color(QPalette::Button);
    const std::optional<QColor> chosen = chooseColour(current);
    if (!chosen || !chosen->isValid()) return false;
    c = Colour::rgb(static_cast<std::uint8_t>(chosen->red()), static_cast<std::uint8_t>(chosen->green()),
                    static_cast<std::uint8_t>(chosen->blue()));
    return true;
}

void TChartBox::SeriesColorButtonClick(int row) {
    // Guards the index into seriesSwatches_ and the series arrays, whose size is kColourRows.
    if (row < 0 || row >= kColourRows) return;
    const auto i = static_cast<std::size_t>(row);
    if (askColour(shownSeries()[i])) paintSwatch(seriesSwatches_[i], shownSeries()[i]);
}

void TChartBox::AvgCountsColorChangeButtonClick() {
    if (askColour(avgCounts_)) paintSwatch(ui_->AvgCountsColorPanel, avgCounts_);
}

void TChartBox::ColorButtonClick() {
    if (askColour(shownBackground().plain)) paintSwatch(ui_->ColorPanel, shownBackground().plain);
}

void TChartBox::StartColorButtonClick() {
    if (askColour(shownBackground().end)) paintSwatch(ui_->EndColorPanel, shownBackground().end);
}

void TChartBox::EndColorButtonClick() {
    if (askColour(shownBackground().start)) paintSwatch(ui_->StartColorPanel, shownBackground().start);
}

int TChartBox::fieldValue(const NumberField& f) const {
    // Keeps a value the spin buttons could not stop, for example typed text, inside the field's
    // range.
    return std::clamp(f.edit->value(), f.edit->minimum(), f.edit->maximum());
}

bool TChartBox::OkButtonClick() {
    const NumberField* fields[] = {&pointBars_, &pointWidth_,  &point3D_,  &pointStandard_, &avgWidth_,
                                   &avgHeight_, &avgLine_,     &avg3D_,    &avgMax_,        &avgMin_,
                                   &avg360Max_, &countsWidth_, &countsMax_};
    for (const NumberField* f : fields) {
        // A disabled field cannot take the focus back; it is stored as its
        // spin button holds it, inside the range.
        if (!f->edit->isEnabled()) continue;
        const int v = f->edit->value();
        if (v >= f->edit->minimum() && v <= f->edit->maximum()) continue;
        // Walks up to the tab page that holds the field and shows it, so the message and focus
        // from checkRange land on a visible field.
        for (QWidget* w = f->edit->parentWidget(); w; w = w->parentWidget()) {
            if (ui_->ChartPageControl->indexOf(w) >= 0) {
                ui_->ChartPageControl->setCurrentWidget(w);
                break;
            }
        }
        f->edit->checkRange(prompter());
        return false;
    }

    // Starts from the current settings, so members the form does not show keep their values.
    ChartSettings c = chart_;
    c.CustomPage = ui_->ChartPageControl->currentIndex();
    const auto stored3D = [this](const NumberField& f) {
        const int v = fieldValue(f);
        return v == 0 ? kFlat3D : v;
    };
    c.PointBarCount = fieldValue(pointBars_);
    c.PointWidthPercent = fieldValue(pointWidth_);
    c.Point3D = stored3D(point3D_);
    c.PointFrame = ui_->PointFrameCheckBox->isChecked();
    c.PointAuto = ui_->PointAutoCheckBox->isChecked();
    c.PointStandard = fieldValue(pointStandard_);
    c.PointStep = pointStep_->checkedId() == 0;
    c.AvgWidth = fieldValue(avgWidth_);
    c.AvgHeight = fieldValue(avgHeight_);
    c.AvgLine = fieldValue(avgLine_);
    c.Avg3D = stored3D(avg3D_);
    c.AvgFrame = ui_->AvgFrameCheckBox->isChecked();
    c.AvgAuto = ui_->AvgAutoCheckBox->isChecked();
    // A lowest average above the highest would store an upside-down range;
    // keep the pair in order so that the fields read right next time.
    c.AvgMax = std::max(fieldValue(avgMax_), fieldValue(avgMin_));
    c.AvgMin = std::min(fieldValue(avgMax_), fieldValue(avgMin_));
    c.AvgMonthly = ui_->AvgMonthlyCheckBox->isChecked();
    c.Avg360Auto = ui_->Avg360AutoCheckBox->isChecked();
    c.Avg360Max = fieldValue(avg360Max_);
    c.AvgCountsGame = ui_->AvgCountsGameCheckBox->isChecked();
    c.AvgCountsWidthPercent = fieldValue(countsWidth_);
    c.AvgCountsFrame = ui_->AvgCountsFrameCheckBox->isChecked();
    c.AvgCountsColor = avgCounts_;
    c.AvgCountsAuto = ui_->AvgCountsAutoCheckBox->isChecked();
    c.AvgCountsMax = fieldValue(countsMax_);
    // With no chart index checked, the previous index is kept.
    if (chartIndex_->checkedId() >= 0) c.ChartIndex = chartIndex_->checkedId();

    ChartColorSettings k = colours_;
    k.PointGamesColor = pointSeries_[GamesRow];
    k.PointSeriesColor = pointSeries_[AllSeriesRow];
    k.PointSeriesColor1 = pointSeries_[FirstGameRow];
    k.PointSeriesColor2 = pointSeries_[SecondGameRow];
    k.PointSeriesColor3 = pointSeries_[ThirdGameRow];
    k.AvgGamesColor = avgSeries_[GamesRow];
    k.AvgSeriesColor = avgSeries_[AllSeriesRow];
    k.AvgSeriesColor1 = avgSeries_[FirstGameRow];
    k.AvgSeriesColor2 = avgSeries_[SecondGameRow];
    k.AvgSeriesColor3 = avgSeries_[ThirdGameRow];
    k.PointColor = pointBackground_.plain;
    k.PointStartColor = pointBackground_.start;
    k.PointEndColor = pointBackground_.end;
    k.PointGradient = pointBackground_.gradient;
    k.PointDirection = pointBackground_.direction;
    k.AvgColor = avgBackground_.plain;
    k.AvgStartColor = avgBackground_.start;
    k.AvgEndColor = avgBackground_.end;
    k.AvgGradient = avgBackground_.gradient;
    k.AvgDirection = avgBackground_.direction;

    // Compared before chart_ is overwritten. A cancelled dialog never reaches here, so both flags
    // stay false.
    pointStepChanged_ = c.PointStep != chart_.PointStep;
    avgMonthlyChanged_ = c.AvgMonthly != chart_.AvgMonthly;
    chart_ = c;
    colours_ = k;
    return true;
}

}  // namespace pinzo
