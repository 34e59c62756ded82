#pragma once
// The chart settings dialog: how the distribution and average charts look,
// their colours and backgrounds, and which games they take into account.
// It works on copies; the main window takes the values back only after OK.

#include <QColor>
#include <array>
#include <optional>

#include "core/settings/settings_model.h"
#include "dialogs/placed_dialog.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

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

    void buildPointPage(QWidget* page);
    void buildAvgPage(QWidget* page);
    void buildGameCountPage(QWidget* page);
    void buildSeriesColorPage(QWidget* page);
    void buildColorPage(QWidget* page);
    void buildChartIndexPage(QWidget* page);
    NumberField addNumberField(QGridLayout* grid, int row, const QString& label, const char* editName,
                               const char* upDownName, int minimum, int maximum, int increment, int characters);
    QFrame* makeSwatch(const char* name, QWidget* parent);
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

    QTabWidget* pages_ = nullptr;

    NumberField pointBars_{}, pointWidth_{}, point3D_{}, pointStandard_{};
    QButtonGroup* pointStep_ = nullptr;
    QCheckBox* pointFrame_ = nullptr;
    QCheckBox* pointAuto_ = nullptr;

    NumberField avgWidth_{}, avgHeight_{}, avgLine_{}, avg3D_{}, avgMax_{}, avgMin_{}, avg360Max_{};
    QCheckBox* avgFrame_ = nullptr;
    QCheckBox* avgAuto_ = nullptr;
    QCheckBox* avgMonthly_ = nullptr;
    QCheckBox* avg360Auto_ = nullptr;

    NumberField countsWidth_{}, countsMax_{};
    QGroupBox* countsBarGroup_ = nullptr;
    QGroupBox* countsMaxGroup_ = nullptr;
    QCheckBox* countsGame_ = nullptr;
    QCheckBox* countsFrame_ = nullptr;
    QCheckBox* countsAuto_ = nullptr;
    QFrame* countsSwatch_ = nullptr;
    QPushButton* countsColourButton_ = nullptr;

    QRadioButton* pointSeriesRadio_ = nullptr;
    QRadioButton* avgSeriesRadio_ = nullptr;
    std::array<QFrame*, kColourRows> seriesSwatches_{};

    QRadioButton* pointColorRadio_ = nullptr;
    QRadioButton* avgColorRadio_ = nullptr;
    QFrame* colorSwatch_ = nullptr;
    QPushButton* colorButton_ = nullptr;
    QCheckBox* gradient_ = nullptr;
    QFrame* endSwatch_ = nullptr;  // beside "開始色(&S)..."
    QPushButton* startButton_ = nullptr;
    QFrame* startSwatch_ = nullptr;  // beside "終了色(E)..."
    QPushButton* endButton_ = nullptr;
    QGroupBox* directionGroup_ = nullptr;
    QButtonGroup* direction_ = nullptr;

    QButtonGroup* chartIndex_ = nullptr;
};

}  // namespace pinzo
