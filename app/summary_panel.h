#pragma once
// The figures beside the score list: games, total, average, scope, and the
// high game and high series with their dates. Only this panel touches their
// labels: the window hands it a summary to show and reads back what it shows.

#include <QWidget>

#include "core/statistics.h"

class QFrame;
class QLabel;

namespace pinzo {

class SummaryPanel : public QWidget {
    Q_OBJECT
public:
    explicit SummaryPanel(QWidget* parent = nullptr);

    void showSummary(const Summary& s);
    // The figures as they stand on the panel, for the dialogs that copy them.
    Summary shownFigures() const;
    QString games() const;
    QString total() const;

private:
    QLabel* selectPanel_ = nullptr;
    QLabel* gameCountLabel_ = nullptr;
    QLabel* totalScoreLabel_ = nullptr;
    QLabel* avgScoreLabel_ = nullptr;
    QLabel* hgLabel_ = nullptr;
    QLabel* hgdLabel_ = nullptr;
    QLabel* hsLabel_ = nullptr;
    QLabel* hsdLabel_ = nullptr;
    QFrame* hgPanel_ = nullptr;
    QFrame* hsPanel_ = nullptr;
};

}  // namespace pinzo
