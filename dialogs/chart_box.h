#pragma once
// The chart settings dialog: how the distribution and average charts look,
// their colours and backgrounds, and which games they take into account.
// It works on copies; the main window takes the values back only after OK.
// The form is chart_box.ui.

#include <QColor>
#include <array>
#include <memory>
#include <optional>

#include "core/settings/settings_model.h"
#include "dialogs/placed_dialog.h"

class QButtonGroup;
class QFrame;
class QLabel;

namespace Ui {
class TChartBox;
}

namespace pinzo {

class NumberEdit;
class Prompter;
class UpDown;

class TChartBox : public PlacedDialog {
    Q_OBJECT
public:
    // The page that CustomPage reopens, in tab order; any other value opens
    // the last one.
    enum Page { PointPage, AvgPage, GameCountPage, SeriesColorPage, ColorPage, ChartIndexPage };
    // Rows of the series colour page, in order.
    enum ColourRow { GamesRow, AllSeriesRow, FirstGameRow, SecondGameRow, ThirdGameRow, kColourRows };

    // position: where the dialog was last closed; not placed yet means
    // centred over parent.
    TChartBox(const ChartSettings& chart, const ChartColorSettings& colours, DialogPosition position,
              Prompter& prompter, QWidget* parent = nullptr);
    ~TChartBox() override;

    // The OK button's work: checks every enabled number field (the first
    // failure shows its message, takes the focus and keeps the dialog open)
    // and then writes the form into chart() and chartColours().
    bool OkButtonClick() override;

    // The edited values; the originals until OK succeeded.
    const ChartSettings& chart() const { return chart_; }
    const ChartColorSettings& chartColours() const { return colours_; }
    // Which passes the main window has to rerun after OK.
    bool pointStepChanged() const { return pointStepChanged_; }
    bool avgMonthlyChanged() const { return avgMonthlyChanged_; }

    // Handlers a test can drive like a click.
    void PointAutoCheckBoxClick();
    void AvgAutoCheckBoxClick();
    void Avg360AutoCheckBoxClick();
    void AvgCountsGameCheckBoxClick();
    void AvgCountsAutoCheckBoxClick();
    void SeriesChartRadioClick();
    void ColorChartRadioClick();
    void GradientCheckBoxClick();
    void DirectionRadioGroupClick();
    void SeriesColorButtonClick(int row);
    void AvgCountsColorChangeButtonClick();
    // The background page's three colour buttons.
    void ColorButtonClick();
    void StartColorButtonClick();
    void EndColorButtonClick();

protected:
    // The system colour dialog preset to current; nothing when cancelled.
    virtual std::optional<QColor> chooseColour(const QColor& current);

private:
    struct Background {
        Colour plain;
        Colour start;  // the ...StartColor value
        Colour end;    // the ...EndColor value
        bool gradient = true;
        int direction = 0;
    };
    struct NumberField {
        NumberEdit* edit;
        UpDown* upDown;
        QLabel* label;
    };

    void connectForm();
    void paintSwatch(QFrame* swatch, Colour c);

    void load();
    bool pointSeriesChosen() const;
    bool pointBackgroundChosen() const;
    std::array<Colour, kColourRows>& shownSeries();
    Background& shownBackground();
    void showSeriesColours();
    void showBackground();
    void enableGradient();
    // Asks for a new colour for c; true when it changed.
    bool askColour(Colour& c);
    int fieldValue(const NumberField& f) const;

    ChartSettings chart_;
    ChartColorSettings colours_;
    bool pointStepChanged_ = false;
    bool avgMonthlyChanged_ = false;

    // What the colour pages hold for both charts between switches.
    std::array<Colour, kColourRows> pointSeries_{};
    std::array<Colour, kColourRows> avgSeries_{};
    Background pointBackground_;
    Background avgBackground_;
    Colour avgCounts_;

    std::unique_ptr<Ui::TChartBox> ui_;
    NumberField pointBars_{}, pointWidth_{}, point3D_{}, pointStandard_{};
    NumberField avgWidth_{}, avgHeight_{}, avgLine_{}, avg3D_{}, avgMax_{}, avgMin_{}, avg360Max_{};
    NumberField countsWidth_{}, countsMax_{};
    QButtonGroup* pointStep_ = nullptr;
    QButtonGroup* direction_ = nullptr;
    QButtonGroup* chartIndex_ = nullptr;
    std::array<QFrame*, kColourRows> seriesSwatches_{};
};

}  // namespace pinzo
