#pragma once
// The colour classes of the score list: for games, series subtotals, day
// totals and day averages a switch, a high and a low threshold and whether
// the low threshold itself is low ("以下") or not ("未満"); and the two
// colours. It works on a copy; the main window takes it back after OK. The
// form is colorset_box.ui.

#include <array>
#include <memory>

#include "core/settings/settings_model.h"
#include "dialogs/placed_dialog.h"

class QCheckBox;
class QFrame;
class QLabel;
class QToolButton;

namespace Ui {
class TColorSetBox;
}

namespace pinzo {

class ColourChooser;
class NumberEdit;
class UpDown;

class TColorSetBox : public PlacedDialog {
    Q_OBJECT
public:
    // The rows, top to bottom.
    enum Row { ScoreRow, SeriesRow, TotalRow, AvgRow, kRows };

    // chooser: the system colour dialog, or a test's. position:
    // ColorLeft/ColorTop.
    TColorSetBox(const ColorSettings& colours, DialogPosition position, Prompter& prompter, ColourChooser& chooser,
                 QWidget* parent = nullptr);
    ~TColorSetBox() override;

    // Checks every enabled threshold (the first failure shows its message,
    // takes the focus and keeps the dialog open), then stores the colours
    // and, row by row, the switch, the comparison and the thresholds put in
    // order.
    bool OkButtonClick() override;

    // The edited settings; the originals until OK succeeded.
    const ColorSettings& colours() const { return colours_; }

    // Handlers a test can drive like a click.
    void CheckBoxClick(int row);
    void LowSpeedButtonClick(int row);
    void HighColorSpeedButtonClick();
    void LowColorSpeedButtonClick();

private:
    struct RowControls {
        QCheckBox* on;
        NumberEdit* high;
        UpDown* highUpDown;
        QLabel* highLabel;
        NumberEdit* low;
        UpDown* lowUpDown;
        QToolButton* comparison;
        QLabel* lowLabel;
    };

    void load();
    void paintSwatch(QFrame* swatch, Colour c);
    bool askColour(Colour& c);

    ColorSettings colours_;
    ColourChooser& chooser_;
    Colour high_;
    Colour low_;
    std::unique_ptr<Ui::TColorSetBox> ui_;
    std::array<RowControls, kRows> rows_{};
};

}  // namespace pinzo
