#pragma once
// The chart panel of the main window: the distribution chart and the
// average chart side by side, the chart game label and the list of monthly
// averages. It is filled and drawn from values; it knows no window.

#include <QWidget>

#include <array>

#include "core/charts.h"
#include "core/dates.h"
#include "core/settings/settings_model.h"
#include "core/statistics.h"

class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTextDocument;

namespace pinzo {

class ChartWidget;

// Values from an edited settings file that the charts cannot use get their
// defaults back.
void keepChartSettingsDrawable(ChartSettings& chart);

// Makes document, whose text is shown, read wanted. Where the two share most
// of their start and end, only what lies between is replaced: a whole new
// text costs more to lay out.
void changeText(QTextDocument& document, const QString& shown, const QString& wanted);

class ScoreCharts : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAvgPanelWidth = 115;

    explicit ScoreCharts(QWidget* parent = nullptr);

    void applyColours(const ChartColorSettings& colours, Colour countsColour);
    // The statistics into the series.
    void fill(const Statistics& stats, bool pointStep, bool avgMonthly, Date today);
    // The settings onto the series and axes; game: the chart game selection
    // in force, lifetime: the lifetime tab is shown.
    void draw(const ChartSettings& chart, int game, const Statistics& stats, bool lifetime);
    // The months of the listed period, which limit panning and the shown months.
    void setMonthSlotCount(int count) { monthSlotCount_ = count; }
    // As the last drawing left it: the lifetime view ends at its oldest
    // month with games.
    int monthSlotCount() const { return monthSlotCount_; }

    const ChartData& chartData() const { return chartData_; }
    ChartWidget* pointChart() const { return pointChart_; }
    ChartWidget* avgChart() const { return avgChart_; }
    QSplitter* splitter() const { return hSplitter_; }

    // What each chart shows, in words, for a screen reader.
    QString pointDescription() const;
    QString averageDescription() const;

private:
    void buildCharts();
    void showAverageList(const QString& text, bool ofSelection);

    // The categories and their caption as the last drawing showed them.
    std::vector<int> shownCategories_{0};
    QString shownLabel_;
    ChartData chartData_;
    int monthSlotCount_ = 0;
    int avgLine_ = 1;
    QSplitter* hSplitter_ = nullptr;
    ChartWidget* pointChart_ = nullptr;
    ChartWidget* avgChart_ = nullptr;
    QLabel* commonGameLabel_ = nullptr;
    QPlainTextEdit* avgMemo_ = nullptr;
    // The average lists of the view and of a selection, with their texts: a
    // selection's list comes and goes over the view's, which is kept, so
    // that after an edit only its changed lines are laid out again.
    std::array<QTextDocument*, 2> averageLists_{};
    std::array<QString, 2> averageTexts_;
};

}  // namespace pinzo
