#include "dialogs/chart_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/number_edit.h"

namespace pinzo {

namespace {

// A stored 3D depth of 100 is a flat chart; the field offers 0 for it.
constexpr int kFlat3D = 100;

QGroupBox* makeGroup(const QString& title, const char* name, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

QCheckBox* makeCheckBox(const QString& caption, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton* makeButton(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// A radio group: a titled box whose items carry their index as id.
QButtonGroup* makeRadioGroup(QGroupBox* box, const QStringList& items, int columns) {
    auto* grid = new QGridLayout(box);
    auto* group = new QButtonGroup(box);
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        radio->setObjectName(box->objectName() + QStringLiteral("Item") + QString::number(i));
        group->addButton(radio, i);
        grid->addWidget(radio, i % rows, i / rows);
    }
    return group;
}

void setFieldEnabled(QWidget* label, QWidget* edit, QWidget* upDown, bool on) {
    label->setEnabled(on);
    edit->setEnabled(on);
    upDown->setEnabled(on);
}

}  // namespace

TChartBox::TChartBox(const ChartSettings& chart, const ChartColorSettings& colours, DialogPosition position,
                     Prompter& prompter, QWidget* parent)
    : PlacedDialog(position, prompter, parent), chart_(chart), colours_(colours) {
    setObjectName(QStringLiteral("ChartBox"));
    setWindowTitle(QStringLiteral("チャートの設定"));

    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("ChartPageControl"));
    pages_->setUsesScrollButtons(false);
    const struct {
        const char* name;
        QString caption;
        void (TChartBox::*build)(QWidget*);
    } sheets[] = {
        {"PointTabSheet", QStringLiteral("得点分布表"), &TChartBox::buildPointPage},
        {"AvgTabSheet", QStringLiteral("アベレージ表"), &TChartBox::buildAvgPage},
        {"GameCountTabSheet", QStringLiteral("ゲーム数"), &TChartBox::buildGameCountPage},
        {"SeriesColorTabSheet", QStringLiteral("　表示色　"), &TChartBox::buildSeriesColorPage},
        {"ColorTabSheet", QStringLiteral("　背景色　"), &TChartBox::buildColorPage},
        {"ChartIndexTabSheet", QStringLiteral("表示対象ゲーム"), &TChartBox::buildChartIndexPage},
    };
    for (const auto& sheet : sheets) {
        auto* page = new QWidget(pages_);
        page->setObjectName(QString::fromLatin1(sheet.name));
        (this->*sheet.build)(page);
        pages_->addTab(page, sheet.caption);
    }
    layout->addWidget(pages_);

    addOkCancelRow(layout);
    load();
    finishForm();
}

TChartBox::NumberField TChartBox::addNumberField(QGridLayout* grid, int row, const QString& label, const char* editName,
                                                 const char* upDownName, int minimum, int maximum, int increment,
                                                 int characters) {
    QWidget* parent = grid->parentWidget();
    NumberField f{};
    f.label = new QLabel(label, parent);
    f.edit = new NumberEdit(minimum, maximum, parent);
    f.edit->setObjectName(QString::fromLatin1(editName));
    f.edit->setMaxLength(characters);
    f.edit->setFixedWidth(f.edit->fontMetrics().horizontalAdvance(QString(characters + 1, QLatin1Char('0'))) + 12);
    f.label->setBuddy(f.edit);
    f.upDown = new UpDown(f.edit, parent, increment);
    f.upDown->setObjectName(QString::fromLatin1(upDownName));
    auto* cell = new QHBoxLayout;
    cell->setSpacing(0);
    cell->addWidget(f.edit);
    cell->addWidget(f.upDown);
    cell->addStretch();
    grid->addWidget(f.label, row, 0, Qt::AlignRight);
    grid->addLayout(cell, row, 1);
    return f;
}

QFrame* TChartBox::makeSwatch(const char* name, QWidget* parent) {
    auto* swatch = new QFrame(parent);
    swatch->setObjectName(QString::fromLatin1(name));
    swatch->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    swatch->setAutoFillBackground(true);
    swatch->setFixedSize(48, 22);
    return swatch;
}

void TChartBox::paintSwatch(QFrame* swatch, Colour c) {
    QPalette palette = swatch->palette();
    // System colours have no RGB of their own; the dialog's button colour
    // stands in for them.
    palette.setColor(QPalette::Window,
                     c.isPlain() ? QColor(c.red(), c.green(), c.blue()) : this->palette().color(QPalette::Button));
    swatch->setPalette(palette);
}

void TChartBox::buildPointPage(QWidget* page) {
    auto* grid = new QGridLayout(page);

    auto* bars = makeGroup(QStringLiteral(" 縦棒グラフの表示 "), "PointBarGroupBox", page);
    auto* barGrid = new QGridLayout(bars);
    pointBars_ = addNumberField(barGrid, 0, QStringLiteral("棒の数(&B) :"), "PointPageEditMemo", "PointPageUpDown", 10,
                                61, 1, 2);
    pointWidth_ = addNumberField(barGrid, 1, QStringLiteral("棒の幅(&W) :"), "PointWidthEditMemo", "PointWidthUpDown",
                                 1, 100, 5, 3);
    point3D_ =
        addNumberField(barGrid, 2, QStringLiteral("３Ｄ効果(&D) :"), "Point3DEditMemo", "Point3DUpDown", 0, 99, 1, 2);
    pointFrame_ = makeCheckBox(QStringLiteral("枠を表示する(&R)"), "PointFrameCheckBox", bars);
    barGrid->addWidget(pointFrame_, 3, 0, 1, 2);
    barGrid->setRowStretch(4, 1);

    auto* step = makeGroup(QStringLiteral(" 段階の設定 "), "PointStepRadioGroup", page);
    pointStep_ = makeRadioGroup(step, {QStringLiteral("　５点単位(&F)"), QStringLiteral("１０点単位(&T)")}, 1);

    auto* standard = makeGroup(QStringLiteral(" 基準点の設定 "), "PointStandardGroupBox", page);
    auto* standardGrid = new QGridLayout(standard);
    pointAuto_ = makeCheckBox(QStringLiteral("自動で設定する(&A)"), "PointAutoCheckBox", standard);
    standardGrid->addWidget(pointAuto_, 0, 0, 1, 2);
    pointStandard_ = addNumberField(standardGrid, 1, QStringLiteral("基準点(&K) :"), "PointStandardEditMemo",
                                    "PointStandardUpDown", 100, 300, 1, 3);
    connect(pointAuto_, &QCheckBox::clicked, this, &TChartBox::PointAutoCheckBoxClick);

    grid->addWidget(bars, 0, 0, 2, 1);
    grid->addWidget(step, 0, 1);
    grid->addWidget(standard, 1, 1);
    grid->setRowStretch(2, 1);
}

void TChartBox::buildAvgPage(QWidget* page) {
    auto* grid = new QGridLayout(page);

    auto* lines = makeGroup(QStringLiteral(" 折れ線グラフの表示 "), "AvgLineGroupBox", page);
    auto* lineGrid = new QGridLayout(lines);
    avgWidth_ =
        addNumberField(lineGrid, 0, QStringLiteral("点の幅(&W) :"), "AvgWidthEditMemo", "AvgWidthUpDown", 1, 10, 1, 2);
    avgHeight_ = addNumberField(lineGrid, 1, QStringLiteral("点の高さ(&H) :"), "AvgHeightEditMemo", "AvgHeightUpDown",
                                1, 10, 1, 2);
    avgLine_ =
        addNumberField(lineGrid, 2, QStringLiteral("線の太さ(&L) :"), "AvgLineEditMemo", "AvgLineUpDown", 1, 10, 1, 2);
    avg3D_ = addNumberField(lineGrid, 3, QStringLiteral("３D効果(&D) :"), "Avg3DEditMemo", "Avg3DUpDown", 0, 99, 1, 2);
    avgFrame_ = makeCheckBox(QStringLiteral("枠を表示する(&F)"), "AvgFrameCheckBox", lines);
    lineGrid->addWidget(avgFrame_, 4, 0, 1, 2);
    lineGrid->setRowStretch(5, 1);

    auto* range = makeGroup(QStringLiteral(" アベレージの設定 "), "AvgRangeGroupBox", page);
    auto* rangeGrid = new QGridLayout(range);
    avgAuto_ = makeCheckBox(QStringLiteral("自動で設定する(&A)"), "AvgAutoCheckBox", range);
    rangeGrid->addWidget(avgAuto_, 0, 0, 1, 2);
    avgMax_ =
        addNumberField(rangeGrid, 1, QStringLiteral("最高Avg(&X) :"), "AvgMaxEditMemo", "AvgMaxUpDown", 0, 300, 10, 3);
    avgMin_ =
        addNumberField(rangeGrid, 2, QStringLiteral("最低Avg(&N) :"), "AvgMinEditMemo", "AvgMinUpDown", 0, 300, 10, 3);
    connect(avgAuto_, &QCheckBox::clicked, this, &TChartBox::AvgAutoCheckBoxClick);

    auto* months = makeGroup(QStringLiteral(" 表示度数の設定 "), "Avg360GroupBox", page);
    auto* monthGrid = new QGridLayout(months);
    avgMonthly_ = makeCheckBox(QStringLiteral("月間単位で表示する(&M)"), "AvgMonthlyCheckBox", months);
    avg360Auto_ = makeCheckBox(QStringLiteral("自動で設定する(&U)"), "Avg360AutoCheckBox", months);
    monthGrid->addWidget(avgMonthly_, 0, 0, 1, 2);
    monthGrid->addWidget(avg360Auto_, 1, 0, 1, 2);
    avg360Max_ = addNumberField(monthGrid, 2, QStringLiteral("最大数(&C) :"), "Avg360MaxEditMemo", "Avg360MaxUpDown",
                                12, 360, 1, 3);
    connect(avg360Auto_, &QCheckBox::clicked, this, &TChartBox::Avg360AutoCheckBoxClick);

    grid->addWidget(lines, 0, 0, 2, 1);
    grid->addWidget(range, 0, 1);
    grid->addWidget(months, 1, 1);
    grid->setRowStretch(2, 1);
}

void TChartBox::buildGameCountPage(QWidget* page) {
    auto* grid = new QGridLayout(page);
    countsGame_ = makeCheckBox(QStringLiteral("ゲーム数を同時に表示する(&G)"), "AvgCountsGameCheckBox", page);
    connect(countsGame_, &QCheckBox::clicked, this, &TChartBox::AvgCountsGameCheckBoxClick);

    auto* bars = makeGroup(QStringLiteral(" 縦棒グラフの表示 "), "AvgCountsBarGroupBox", page);
    countsBarGroup_ = bars;
    auto* barGrid = new QGridLayout(bars);
    countsWidth_ = addNumberField(barGrid, 0, QStringLiteral("棒の幅(&W) :"), "AvgCountsWidthEditMemo",
                                  "AvgCountsWidthUpDown", 1, 100, 5, 3);
    countsFrame_ = makeCheckBox(QStringLiteral("枠を表示する(&R)"), "AvgCountsFrameCheckBox", bars);
    barGrid->addWidget(countsFrame_, 1, 0, 1, 2);
    auto* colourRow = new QHBoxLayout;
    countsSwatch_ = makeSwatch("AvgCountsColorPanel", bars);
    countsColourButton_ = makeButton(QStringLiteral("表示色(&C)..."), "AvgCountsColorChangeButton", bars);
    colourRow->addWidget(countsSwatch_);
    colourRow->addWidget(countsColourButton_);
    colourRow->addStretch();
    barGrid->addLayout(colourRow, 2, 0, 1, 2);
    barGrid->setRowStretch(3, 1);
    connect(countsColourButton_, &QPushButton::clicked, this, &TChartBox::AvgCountsColorChangeButtonClick);

    auto* maximum = makeGroup(QStringLiteral(" 表示ゲーム数の設定 "), "AvgCountsMaxGroupBox", page);
    countsMaxGroup_ = maximum;
    auto* maxGrid = new QGridLayout(maximum);
    countsAuto_ = makeCheckBox(QStringLiteral("自動で設定する(&A)"), "AvgCountsAutoCheckBox", maximum);
    maxGrid->addWidget(countsAuto_, 0, 0, 1, 2);
    countsMax_ = addNumberField(maxGrid, 1, QStringLiteral("最大値(&M) :"), "AvgCountsMaxEditMemo",
                                "AvgCountsMaxUpDown", 0, 300, 10, 3);
    maxGrid->setRowStretch(2, 1);
    connect(countsAuto_, &QCheckBox::clicked, this, &TChartBox::AvgCountsAutoCheckBoxClick);

    grid->addWidget(countsGame_, 0, 0, 1, 2);
    grid->addWidget(bars, 1, 0);
    grid->addWidget(maximum, 1, 1);
    grid->setRowStretch(2, 1);
}

void TChartBox::buildSeriesColorPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);

    auto* target = makeGroup(QStringLiteral(" 対象となるチャート "), "SeriesChartGroupBox", page);
    auto* targetRow = new QHBoxLayout(target);
    pointSeriesRadio_ = new QRadioButton(QStringLiteral("得点分布表(&P)"), target);
    pointSeriesRadio_->setObjectName(QStringLiteral("PointSeriesColorRadioButton"));
    avgSeriesRadio_ = new QRadioButton(QStringLiteral("アベレージ表(&A)"), target);
    avgSeriesRadio_->setObjectName(QStringLiteral("AvgSeriesColorRadioButton"));
    targetRow->addWidget(pointSeriesRadio_);
    targetRow->addWidget(avgSeriesRadio_);
    targetRow->addStretch();
    connect(pointSeriesRadio_, &QRadioButton::clicked, this, &TChartBox::SeriesChartRadioClick);
    connect(avgSeriesRadio_, &QRadioButton::clicked, this, &TChartBox::SeriesChartRadioClick);

    auto* colours = makeGroup(QStringLiteral(" 表示色の設定 "), "SeriesColorGroupBox", page);
    auto* grid = new QGridLayout(colours);
    const struct {
        QString label;
        const char* swatch;
        const char* button;
        QString caption;
    } rows[kColourRows] = {
        {QStringLiteral("すべてのゲーム :"), "GamesColorPanel", "GamesColorButton", QStringLiteral("表示色(&G)...")},
        {QStringLiteral("すべてのシリーズ :"), "SeriesColorPanel", "SeriesColorButton",
         QStringLiteral("表示色(&S)...")},
        {QStringLiteral("シリーズ １ゲーム目 :"), "SeriesColorPanel1", "SeriesColorButton1",
         QStringLiteral("表示色(&1)...")},
        {QStringLiteral("シリーズ ２ゲーム目 :"), "SeriesColorPanel2", "SeriesColorButton2",
         QStringLiteral("表示色(&2)...")},
        {QStringLiteral("シリーズ ３ゲーム目 :"), "SeriesColorPanel3", "SeriesColorButton3",
         QStringLiteral("表示色(&3)...")},
    };
    for (int i = 0; i < kColourRows; ++i) {
        grid->addWidget(new QLabel(rows[i].label, colours), i, 0, Qt::AlignRight);
        seriesSwatches_[static_cast<std::size_t>(i)] = makeSwatch(rows[i].swatch, colours);
        grid->addWidget(seriesSwatches_[static_cast<std::size_t>(i)], i, 1);
        auto* button = makeButton(rows[i].caption, rows[i].button, colours);
        grid->addWidget(button, i, 2);
        connect(button, &QPushButton::clicked, this, [this, i] { SeriesColorButtonClick(i); });
    }
    grid->setColumnStretch(3, 1);

    layout->addWidget(target);
    layout->addWidget(colours);
    layout->addStretch();
}

void TChartBox::buildColorPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);

    auto* target = makeGroup(QStringLiteral(" 対象となるチャート "), "ColorChartGroupBox", page);
    auto* targetRow = new QHBoxLayout(target);
    pointColorRadio_ = new QRadioButton(QStringLiteral("得点分布表(&P)"), target);
    pointColorRadio_->setObjectName(QStringLiteral("PointColorRadioButton"));
    avgColorRadio_ = new QRadioButton(QStringLiteral("アベレージ表(&A)"), target);
    avgColorRadio_->setObjectName(QStringLiteral("AvgColorRadioButton"));
    targetRow->addWidget(pointColorRadio_);
    targetRow->addWidget(avgColorRadio_);
    targetRow->addStretch();
    connect(pointColorRadio_, &QRadioButton::clicked, this, &TChartBox::ColorChartRadioClick);
    connect(avgColorRadio_, &QRadioButton::clicked, this, &TChartBox::ColorChartRadioClick);

    auto* panel = makeGroup(QStringLiteral(" パネルの背景 "), "BackgroundGroupBox", page);
    auto* grid = new QGridLayout(panel);
    colorSwatch_ = makeSwatch("ColorPanel", panel);
    colorButton_ = makeButton(QStringLiteral("背景色(&B)..."), "ColorButton", panel);
    gradient_ = makeCheckBox(QStringLiteral("グラデーションする(&G)"), "GradientCheckBox", panel);
    // The upper pair edits the ...EndColor value and the lower pair the
    // ...StartColor value: the captions are crossed against the stored keys.
    endSwatch_ = makeSwatch("EndColorPanel", panel);
    startButton_ = makeButton(QStringLiteral("開始色(&S)..."), "StartColorButton", panel);
    startSwatch_ = makeSwatch("StartColorPanel", panel);
    endButton_ = makeButton(QStringLiteral("終了色(E)..."), "EndColorButton", panel);
    directionGroup_ = makeGroup(QStringLiteral(" 方向(&D)"), "DirectionRadioGroup", panel);
    direction_ = makeRadioGroup(directionGroup_,
                                {QStringLiteral("上から下へ"), QStringLiteral("下から上へ"),
                                 QStringLiteral("左から右へ"), QStringLiteral("右から左へ")},
                                1);
    grid->addWidget(colorSwatch_, 0, 0);
    grid->addWidget(colorButton_, 0, 1);
    grid->addWidget(gradient_, 1, 0, 1, 2);
    grid->addWidget(endSwatch_, 2, 0);
    grid->addWidget(startButton_, 2, 1);
    grid->addWidget(startSwatch_, 3, 0);
    grid->addWidget(endButton_, 3, 1);
    grid->addWidget(directionGroup_, 0, 2, 5, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(3, 1);
    connect(colorButton_, &QPushButton::clicked, this, &TChartBox::ColorButtonClick);
    connect(startButton_, &QPushButton::clicked, this, &TChartBox::StartColorButtonClick);
    connect(endButton_, &QPushButton::clicked, this, &TChartBox::EndColorButtonClick);
    connect(gradient_, &QCheckBox::clicked, this, &TChartBox::GradientCheckBoxClick);
    connect(direction_, &QButtonGroup::idClicked, this, &TChartBox::DirectionRadioGroupClick);

    layout->addWidget(target);
    layout->addWidget(panel);
    layout->addStretch();
}

void TChartBox::buildChartIndexPage(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    auto* box = makeGroup(QStringLiteral(" チャート表示対象の選択 "), "ChartIndexRadioGroup", page);
    chartIndex_ = makeRadioGroup(
        box,
        {QStringLiteral("すべてのゲーム(&G)"), QStringLiteral("すべてのゲームを分割表示する(&M)"),
         QStringLiteral("すべてのシリーズ(&S)"), QStringLiteral("すべてのシリーズを分割表示する(&R)"),
         QStringLiteral("シリーズ１ゲーム目のみ(&1)"), QStringLiteral("シリーズ１ゲーム目＋半端ゲームを含む(&4)"),
         QStringLiteral("シリーズ２ゲーム目のみ(&2)"), QStringLiteral("シリーズ２ゲーム目＋半端ゲームを含む(&5)"),
         QStringLiteral("シリーズ３ゲーム目のみ(&3)")},
        1);
    layout->addWidget(box);
    layout->addStretch();
}

void TChartBox::load() {
    // The spin buttons keep a loaded value inside their range.
    const auto show = [](const NumberField& f, int v) {
        f.edit->setValue(std::clamp(v, f.edit->minimum(), f.edit->maximum()));
    };
    const auto show3D = [&show](const NumberField& f, int v) { show(f, v == kFlat3D ? 0 : v); };
    const ChartSettings& c = chart_;

    pointAuto_->setChecked(c.PointAuto);
    PointAutoCheckBoxClick();
    show(pointBars_, c.PointBarCount);
    show(pointWidth_, c.PointWidthPercent);
    show3D(point3D_, c.Point3D);
    show(pointStandard_, c.PointStandard);
    pointFrame_->setChecked(c.PointFrame);
    pointStep_->button(c.PointStep ? 0 : 1)->setChecked(true);

    avgAuto_->setChecked(c.AvgAuto);
    AvgAutoCheckBoxClick();
    avgMonthly_->setChecked(c.AvgMonthly);
    avg360Auto_->setChecked(c.Avg360Auto);
    Avg360AutoCheckBoxClick();
    show(avgWidth_, c.AvgWidth);
    show(avgHeight_, c.AvgHeight);
    show(avgLine_, c.AvgLine);
    show3D(avg3D_, c.Avg3D);
    avgFrame_->setChecked(c.AvgFrame);
    show(avgMax_, c.AvgMax);
    show(avgMin_, c.AvgMin);
    show(avg360Max_, c.Avg360Max);

    countsGame_->setChecked(c.AvgCountsGame);
    show(countsWidth_, c.AvgCountsWidthPercent);
    countsFrame_->setChecked(c.AvgCountsFrame);
    avgCounts_ = c.AvgCountsColor;
    paintSwatch(countsSwatch_, avgCounts_);
    countsAuto_->setChecked(c.AvgCountsAuto);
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

    pointSeriesRadio_->setChecked(true);
    pointColorRadio_->setChecked(true);
    showSeriesColours();
    showBackground();

    pages_->setCurrentIndex(c.CustomPage >= PointPage && c.CustomPage < ChartIndexPage ? c.CustomPage : ChartIndexPage);
}

void TChartBox::PointAutoCheckBoxClick() {
    setFieldEnabled(pointStandard_.label, pointStandard_.edit, pointStandard_.upDown, !pointAuto_->isChecked());
}

void TChartBox::AvgAutoCheckBoxClick() {
    const bool on = !avgAuto_->isChecked();
    setFieldEnabled(avgMax_.label, avgMax_.edit, avgMax_.upDown, on);
    setFieldEnabled(avgMin_.label, avgMin_.edit, avgMin_.upDown, on);
}

void TChartBox::Avg360AutoCheckBoxClick() {
    setFieldEnabled(avg360Max_.label, avg360Max_.edit, avg360Max_.upDown, !avg360Auto_->isChecked());
}

void TChartBox::AvgCountsGameCheckBoxClick() {
    const bool on = countsGame_->isChecked();
    countsBarGroup_->setEnabled(on);
    countsMaxGroup_->setEnabled(on);
    setFieldEnabled(countsWidth_.label, countsWidth_.edit, countsWidth_.upDown, on);
    for (QWidget* w : std::initializer_list<QWidget*>{countsFrame_, countsSwatch_, countsColourButton_, countsAuto_}) {
        w->setEnabled(on);
    }
    AvgCountsAutoCheckBoxClick();
}

void TChartBox::AvgCountsAutoCheckBoxClick() {
    setFieldEnabled(countsMax_.label, countsMax_.edit, countsMax_.upDown,
                    countsGame_->isChecked() && !countsAuto_->isChecked());
}

bool TChartBox::pointSeriesChosen() const { return !avgSeriesRadio_->isChecked(); }
bool TChartBox::pointBackgroundChosen() const { return !avgColorRadio_->isChecked(); }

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
    paintSwatch(colorSwatch_, b.plain);
    paintSwatch(endSwatch_, b.end);
    paintSwatch(startSwatch_, b.start);
    gradient_->setChecked(b.gradient);
    direction_->button(b.direction)->setChecked(true);
    enableGradient();
}

void TChartBox::enableGradient() {
    const bool on = gradient_->isChecked();
    colorButton_->setEnabled(!on);
    startButton_->setEnabled(on);
    endButton_->setEnabled(on);
    directionGroup_->setEnabled(on);
}

void TChartBox::SeriesChartRadioClick() { showSeriesColours(); }

void TChartBox::ColorChartRadioClick() { showBackground(); }

void TChartBox::GradientCheckBoxClick() {
    shownBackground().gradient = gradient_->isChecked();
    enableGradient();
}

void TChartBox::DirectionRadioGroupClick() {
    if (direction_->checkedId() >= 0) shownBackground().direction = direction_->checkedId();
}

std::optional<QColor> TChartBox::chooseColour(const QColor& current) {
    const QColor chosen = QColorDialog::getColor(current, this);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

bool TChartBox::askColour(Colour& c) {
    const QColor current = c.isPlain() ? QColor(c.red(), c.green(), c.blue()) : palette().color(QPalette::Button);
    const std::optional<QColor> chosen = chooseColour(current);
    if (!chosen || !chosen->isValid()) return false;
    c = Colour::rgb(static_cast<std::uint8_t>(chosen->red()), static_cast<std::uint8_t>(chosen->green()),
                    static_cast<std::uint8_t>(chosen->blue()));
    return true;
}

void TChartBox::SeriesColorButtonClick(int row) {
    if (row < 0 || row >= kColourRows) return;
    const auto i = static_cast<std::size_t>(row);
    if (askColour(shownSeries()[i])) paintSwatch(seriesSwatches_[i], shownSeries()[i]);
}

void TChartBox::AvgCountsColorChangeButtonClick() {
    if (askColour(avgCounts_)) paintSwatch(countsSwatch_, avgCounts_);
}

void TChartBox::ColorButtonClick() {
    if (askColour(shownBackground().plain)) paintSwatch(colorSwatch_, shownBackground().plain);
}

void TChartBox::StartColorButtonClick() {
    if (askColour(shownBackground().end)) paintSwatch(endSwatch_, shownBackground().end);
}

void TChartBox::EndColorButtonClick() {
    if (askColour(shownBackground().start)) paintSwatch(startSwatch_, shownBackground().start);
}

int TChartBox::fieldValue(const NumberField& f) const {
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
        for (QWidget* w = f->edit->parentWidget(); w; w = w->parentWidget()) {
            if (pages_->indexOf(w) >= 0) {
                pages_->setCurrentWidget(w);
                break;
            }
        }
        f->edit->checkRange(prompter());
        return false;
    }

    ChartSettings c = chart_;
    c.CustomPage = pages_->currentIndex();
    const auto stored3D = [this](const NumberField& f) {
        const int v = fieldValue(f);
        return v == 0 ? kFlat3D : v;
    };
    c.PointBarCount = fieldValue(pointBars_);
    c.PointWidthPercent = fieldValue(pointWidth_);
    c.Point3D = stored3D(point3D_);
    c.PointFrame = pointFrame_->isChecked();
    c.PointAuto = pointAuto_->isChecked();
    c.PointStandard = fieldValue(pointStandard_);
    c.PointStep = pointStep_->checkedId() == 0;
    c.AvgWidth = fieldValue(avgWidth_);
    c.AvgHeight = fieldValue(avgHeight_);
    c.AvgLine = fieldValue(avgLine_);
    c.Avg3D = stored3D(avg3D_);
    c.AvgFrame = avgFrame_->isChecked();
    c.AvgAuto = avgAuto_->isChecked();
    // A lowest average above the highest would store an upside-down range;
    // keep the pair in order so that the fields read right next time.
    c.AvgMax = std::max(fieldValue(avgMax_), fieldValue(avgMin_));
    c.AvgMin = std::min(fieldValue(avgMax_), fieldValue(avgMin_));
    c.AvgMonthly = avgMonthly_->isChecked();
    c.Avg360Auto = avg360Auto_->isChecked();
    c.Avg360Max = fieldValue(avg360Max_);
    c.AvgCountsGame = countsGame_->isChecked();
    c.AvgCountsWidthPercent = fieldValue(countsWidth_);
    c.AvgCountsFrame = countsFrame_->isChecked();
    c.AvgCountsColor = avgCounts_;
    c.AvgCountsAuto = countsAuto_->isChecked();
    c.AvgCountsMax = fieldValue(countsMax_);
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

    pointStepChanged_ = c.PointStep != chart_.PointStep;
    avgMonthlyChanged_ = c.AvgMonthly != chart_.AvgMonthly;
    chart_ = c;
    colours_ = k;
    return true;
}

}  // namespace pinzo
