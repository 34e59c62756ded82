/*
 * TColorSetBox edits a copy of ColorSettings through four identical rows and two colour swatches.
 * The kRowKeys table gives each row a name and member pointers into ColorSettings. The name finds
 * the row's widgets in the form by object name, and the member pointers let load and OkButtonClick
 * treat every row alike. The constructor collects the widgets, connects the per-row handlers with
 * their row index, sizes the number fields and then calls load. The colour buttons change high_
 * and low_ through the chooser. OkButtonClick validates the enabled fields before it writes
 * anything, so a refused OK leaves colours_ as it was.
 */
#include "dialogs/colorset_box.h"

#include <algorithm>

#include "core/colour_class.h"
#include "dialogs/number_edit.h"
#include "platform/colour_chooser.h"
#include "ui_colorset_box.h"

namespace pinzo {

namespace colorset_box_text {
// The comparison button's own text holds its state; atOrBelow compares against this text, and any
// other text counts as the other comparison.
inline constexpr const char* kAtOrBelow = "以下";
inline constexpr const char* kBelow = "未満";
}  // namespace colorset_box_text

namespace {

// One row's wiring: a widget-name stem plus member pointers to its switch, its two thresholds and
// its comparison flag in ColorSettings.
struct RowKeys {
    const char* name;  // the rows' widgets are named after it
    bool ColorSettings::*on;
    int ColorSettings::*high;
    int ColorSettings::*low;
    bool ColorSettings::*atOrBelow;
};

// The entries must follow the order of the Row enum, because one index r picks both the keys here
// and the controls in rows_.
constexpr std::array<RowKeys, TColorSetBox::kRows> kRowKeys = {{
    {"Score", &ColorSettings::Score, &ColorSettings::HighScore, &ColorSettings::LowScore, &ColorSettings::ScoreLess},
    {"Series", &ColorSettings::Series, &ColorSettings::HighSeries, &ColorSettings::LowSeries,
     &ColorSettings::SeriesLess},
    {"Total", &ColorSettings::Total, &ColorSettings::HighTotal, &ColorSettings::LowTotal, &ColorSettings::TotalLess},
    {"Avg", &ColorSettings::Avg, &ColorSettings::HighAvg, &ColorSettings::LowAvg, &ColorSettings::AvgLess},
}};

// Returns null when no child has that name, so the form's object names must follow the patterns
// built in the constructor.
template <class T>
T* formChild(const QObject& form, const QString& name) {
    return form.findChild<T*>(name);
}

bool atOrBelow(const QToolButton* button) { return button->text() == QString::fromUtf8(colorset_box_text::kAtOrBelow); }

// Example: a field limited to 0..300 that holds 350 yields 300; OkButtonClick depends on this for
// disabled fields, which it does not check.
int fieldValue(const NumberEdit* edit) { return std::clamp(edit->value(), edit->minimum(), edit->maximum()); }

}  // namespace

TColorSetBox::TColorSetBox(const ColorSettings& colours, DialogPosition position, Prompter& prompter,
                           ColourChooser& chooser, QWidget* parent)
    : PlacedDialog(position, prompter, parent),
      colours_(colours),
      chooser_(chooser),
      ui_(std::make_unique<Ui::TColorSetBox>()) {
    ui_->setupUi(this);
    bindOkCancel(ui_->OkButton, ui_->CancelButton);
    for (int r = 0; r < kRows; ++r) {
        const QString n = QString::fromLatin1(kRowKeys[static_cast<std::size_t>(r)].name);
        RowControls& c = rows_[static_cast<std::size_t>(r)];
        // For the "Score" row the names are, for instance, "ScoreCheckBox", "HighScoreEditMemo",
        // "LowScoreUpDown" and "LowScoreSpeedButton".
        c = {formChild<QCheckBox>(*this, n + QStringLiteral("CheckBox")),
             formChild<NumberEdit>(*this, QStringLiteral("High") + n + QStringLiteral("EditMemo")),
             formChild<UpDown>(*this, QStringLiteral("High") + n + QStringLiteral("UpDown")),
             formChild<QLabel>(*this, QStringLiteral("High") + n + QStringLiteral("Label")),
             formChild<NumberEdit>(*this, QStringLiteral("Low") + n + QStringLiteral("EditMemo")),
             formChild<UpDown>(*this, QStringLiteral("Low") + n + QStringLiteral("UpDown")),
             formChild<QToolButton>(*this, QStringLiteral("Low") + n + QStringLiteral("SpeedButton")),
             formChild<QLabel>(*this, QStringLiteral("Low") + n + QStringLiteral("Label"))};
        // r is captured by value, so each row's handlers get their own row index.
        connect(c.on, &QCheckBox::clicked, this, [this, r] { CheckBoxClick(r); });
        connect(c.comparison, &QToolButton::clicked, this, [this, r] { LowSpeedButtonClick(r); });
        // Flat and tight, so that it reads with its label: "以下(2)".
        c.comparison->setFixedWidth(
            c.comparison->fontMetrics().horizontalAdvance(QString::fromUtf8(colorset_box_text::kAtOrBelow)) + 8);
    }
    // A field is as wide as one digit more than it takes, whatever the font.
    for (NumberEdit* edit : findChildren<NumberEdit*>()) {
        // Example: a field with maxLength 3 is made as wide as "0000" plus 12 pixels.
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(edit->maxLength() + 1, QLatin1Char('0'))) +
                            12);
    }
    connect(ui_->HighColorSpeedButton, &QToolButton::clicked, this, &TColorSetBox::HighColorSpeedButtonClick);
    connect(ui_->LowColorSpeedButton, &QToolButton::clicked, this, &TColorSetBox::LowColorSpeedButtonClick);
    // Runs after the connections and sizing, so the loaded values go into fully set-up widgets.
    load();
    finishForm();
}

TColorSetBox::~TColorSetBox() = default;

void TColorSetBox::load() {
    high_ = colours_.High;
    low_ = colours_.Low;
    paintSwatch(ui_->HighColorPanel, high_);
    paintSwatch(ui_->LowColorPanel, low_);
    for (int r = 0; r < kRows; ++r) {
        const RowKeys& k = kRowKeys[static_cast<std::size_t>(r)];
        const RowControls& c = rows_[static_cast<std::size_t>(r)];
        c.on->setChecked(colours_.*k.on);
        // The spin buttons keep a loaded value inside their range.
        c.high->setValue(std::clamp(colours_.*k.high, c.high->minimum(), c.high->maximum()));
        c.low->setValue(std::clamp(colours_.*k.low, c.low->minimum(), c.low->maximum()));
        c.comparison->setText(
            QString::fromUtf8(colours_.*k.atOrBelow ? colorset_box_text::kAtOrBelow : colorset_box_text::kBelow));
        // setChecked does not emit clicked, so the handler is called here to match the row's
        // enabled state to the loaded switch.
        CheckBoxClick(r);
    }
}

void TColorSetBox::CheckBoxClick(int row) {
    // Guards calls that tests make directly with any row number.
    if (row < 0 || row >= kRows) return;
    const RowControls& c = rows_[static_cast<std::size_t>(row)];
    const bool on = c.on->isChecked();
    // Every control of the row except the check box itself, which must stay usable to switch the
    // row back on.
    for (QWidget* w : std::initializer_list<QWidget*>{c.high, c.highUpDown, c.highLabel, c.low, c.lowUpDown,
                                                      c.comparison, c.lowLabel}) {
        w->setEnabled(on);
    }
}

void TColorSetBox::LowSpeedButtonClick(int row) {
    if (row < 0 || row >= kRows) return;
    QToolButton* b = rows_[static_cast<std::size_t>(row)].comparison;
    // Flips between the two texts; an unexpected text becomes the at-or-below text.
    b->setText(QString::fromUtf8(atOrBelow(b) ? colorset_box_text::kBelow : colorset_box_text::kAtOrBelow));
}

void TColorSetBox::paintSwatch(QFrame* swatch, Colour c) {
    QPalette palette = swatch->palette();
    // System colours have no RGB of their own; the dialog's button colour
    // stands in for them.
    palette.setColor(QPalette::Window,
                     c.isPlain() ? QColor(c.red(), c.green(), c.blue()) : this->palette().color(QPalette::Button));
    swatch->setPalette(palette);
}

bool TColorSetBox::askColour(Colour& c) {
    const QColor current = c.isPlain() ? QColor(c.red(), c.green(), c.blue()) : palette().color(QPalette::Button);
    const std::optional<QColor> chosen = chooser_.choose(this, current);
    // Cancelling, or getting an invalid colour, leaves c untouched and returns false, so the
    // caller does not repaint.
    if (!chosen || !chosen->isValid()) return false;
    // A pick always gives a plain RGB colour, even when the old one was a system colour.
    c = Colour::rgb(static_cast<std::uint8_t>(chosen->red()), static_cast<std::uint8_t>(chosen->green()),
                    static_cast<std::uint8_t>(chosen->blue()));
    return true;
}

void TColorSetBox::HighColorSpeedButtonClick() {
    if (askColour(high_)) paintSwatch(ui_->HighColorPanel, high_);
}

void TColorSetBox::LowColorSpeedButtonClick() {
    if (askColour(low_)) paintSwatch(ui_->LowColorPanel, low_);
}

bool TColorSetBox::OkButtonClick() {
    for (const RowControls& c : rows_) {
        // A disabled field cannot take the focus back; it is stored as its
        // spin button holds it, inside the range.
        for (NumberEdit* edit : {c.high, c.low}) {
            // A disabled row's values are not checked here; fieldValue clamps them when they are
            // stored.
            if (!edit->isEnabled()) continue;
            if (edit->value() >= edit->minimum() && edit->value() <= edit->maximum()) continue;
            // Only the first out-of-range field is reported; OK returns false and nothing has been
            // stored yet.
            edit->checkRange(prompter());
            return false;
        }
    }
    // Starting from a copy keeps every ColorSettings field that the rows do not touch.
    ColorSettings s = colours_;
    s.High = high_;
    s.Low = low_;
    for (int r = 0; r < kRows; ++r) {
        const RowKeys& k = kRowKeys[static_cast<std::size_t>(r)];
        const RowControls& c = rows_[static_cast<std::size_t>(r)];
        s.*k.on = c.on->isChecked();
        s.*k.atOrBelow = atOrBelow(c.comparison);
        int high = fieldValue(c.high);
        int low = fieldValue(c.low);
        // The two thresholds and the row's comparison go through normaliseThresholds, which may
        // change high and low before they are stored.
        normaliseThresholds(high, low, s.*k.atOrBelow);
        s.*k.high = high;
        s.*k.low = low;
    }
    // colours_ changes only here, after every check passed.
    colours_ = s;
    return true;
}

}  // namespace pinzo
