/*
 * Builds a row of three framed panels: a grid of game count, total, scope and average, and two
 * high panels for game and series with their dates. The constructor keeps pointers to every label
 * whose text changes. showSummary converts each CP932 string of a Summary, then sets accessible
 * names and tooltips, in that order. shownFigures and the two getters read the labels back. Every
 * widget is created with a parent, so Qt deletes them with the panel, and each gets an object name
 * for lookup by name.
 */
#include "app/summary_panel.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "app/main_box_text.h"
#include "platform/qt_text.h"

namespace pinzo {

namespace {

// Source-file literals are UTF-8; the CP932 strings of a Summary go through fromCp932 instead.
QString u8(const char* text) { return QString::fromUtf8(text); }

// The parent takes ownership, so the raw pointer returned needs no delete.
QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QFrame* framed(const char* name, QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// A high game or series: its caption and value over its date.
QFrame* highPanel(QWidget* parent, const char* name, const char* titleName, const char* title, const char* valueName,
                  const char* dateName, QLabel*& value, QLabel*& date) {
    QFrame* f = framed(name, parent);
    auto* g = new QGridLayout(f);
    g->setContentsMargins(4, 1, 4, 1);
    g->setVerticalSpacing(1);
    g->addWidget(label(titleName, u8(title), f), 0, 0);
    value = label(valueName, QStringLiteral("---"), f);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(value, 0, 1);
    date = label(dateName, QStringLiteral("[ ----/--/-- ]"), f);
    // The date label spans both columns of row 1, under the caption and the value.
    g->addWidget(date, 1, 0, 1, 2);
    return f;
}

}  // namespace

SummaryPanel::SummaryPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SummaryPanel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    // A two-row, three-column grid: row 0 holds count, caption and total; row 1 holds scope,
    // caption and average.
    QFrame* result = framed("ResultPanel", this);
    auto* resultGrid = new QGridLayout(result);
    resultGrid->setContentsMargins(4, 1, 4, 1);
    resultGrid->setHorizontalSpacing(4);
    resultGrid->setVerticalSpacing(1);
    gameCountLabel_ = label("GameCountLabel", QStringLiteral("0"), result);
    totalScoreLabel_ = label("TotalScoreLabel", QStringLiteral("-----"), result);
    selectPanel_ = label("SelectPanel", u8(main_box_text::kWholeList), result);
    avgScoreLabel_ = label("AvgScoreLabel", QStringLiteral("-----"), result);
    for (QLabel* l : {gameCountLabel_, totalScoreLabel_, avgScoreLabel_})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    selectPanel_->setAlignment(Qt::AlignCenter);
    selectPanel_->setFrameShape(QFrame::StyledPanel);
    resultGrid->addWidget(gameCountLabel_, 0, 0);
    resultGrid->addWidget(label("TotalLabel", u8(main_box_text::kGameTotal), result), 0, 1);
    resultGrid->addWidget(totalScoreLabel_, 0, 2);
    resultGrid->addWidget(selectPanel_, 1, 0);
    resultGrid->addWidget(label("AvgLabel", u8(main_box_text::kAverage), result), 1, 1);
    resultGrid->addWidget(avgScoreLabel_, 1, 2);

    // Passes hgLabel_ and hgdLabel_ by reference; highPanel sets them before returning.
    hgPanel_ = highPanel(this, "HGPanel", "HighGameLabel", main_box_text::kHighGame, "HGLabel", "HGDLabel", hgLabel_,
                         hgdLabel_);
    hsPanel_ = highPanel(this, "HSPanel", "HighSeriesLabel", main_box_text::kHighSeries, "HSLabel", "HSDLabel", hsLabel_,
                         hsdLabel_);
    row->addWidget(result);
    row->addWidget(hgPanel_);
    row->addWidget(hsPanel_);
}

void SummaryPanel::showSummary(const Summary& s) {
    // Every displayed figure arrives as CP932 bytes and is converted before it is shown.
    selectPanel_->setText(fromCp932(s.scope));
    gameCountLabel_->setText(fromCp932(s.games));
    totalScoreLabel_->setText(fromCp932(s.total));
    avgScoreLabel_->setText(fromCp932(s.average));
    hgLabel_->setText(fromCp932(s.highGame));
    hgdLabel_->setText(fromCp932(s.highGameDate));
    hsLabel_->setText(fromCp932(s.highSeries));
    hsdLabel_->setText(fromCp932(s.highSeriesDate));
    // Heard caption first, as the eye reads the panels.
    const auto spoken = [](QLabel* label, const QString& caption) {
        label->setAccessibleName(caption + QLatin1Char(' ') + label->text());
    };
    spoken(selectPanel_, u8(main_box_text::kSpokenScope));
    spoken(gameCountLabel_, u8(main_box_text::kSpokenGames));
    spoken(totalScoreLabel_, u8(main_box_text::kSpokenTotal));
    spoken(avgScoreLabel_, u8(main_box_text::kAverage));
    spoken(hgLabel_, u8(main_box_text::kHighGame));
    spoken(hgdLabel_, u8(main_box_text::kHighGame) + u8(main_box_text::kSpokenDate));
    spoken(hsLabel_, u8(main_box_text::kHighSeries));
    spoken(hsdLabel_, u8(main_box_text::kHighSeries) + u8(main_box_text::kSpokenDate));
    // The hint's short part ends at "|".
    auto tip = [](const std::string& hint) { return fromCp932(hint.substr(0, hint.find('|'))); };
    hgPanel_->setToolTip(tip(s.highGameHint));
    hsPanel_->setToolTip(tip(s.highSeriesHint));
}

// scope is left default, and each text is converted with toStdString, which yields UTF-8 rather
// than the CP932 of the input.
Summary SummaryPanel::shownFigures() const {
    Summary shown;
    shown.games = gameCountLabel_->text().toStdString();
    shown.total = totalScoreLabel_->text().toStdString();
    shown.average = avgScoreLabel_->text().toStdString();
    shown.highGame = hgLabel_->text().toStdString();
    shown.highGameDate = hgdLabel_->text().toStdString();
    shown.highSeries = hsLabel_->text().toStdString();
    shown.highSeriesDate = hsdLabel_->text().toStdString();
    return shown;
}

// Return the shown text as it stands, including placeholders such as "0" before any summary.
QString SummaryPanel::games() const { return gameCountLabel_->text(); }
QString SummaryPanel::total() const { return totalScoreLabel_->text(); }

}  // namespace pinzo
