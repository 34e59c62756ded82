#pragma once
// One day that both this window and another program changed, shown side by
// side: the user keeps one of the two versions.

#include <QDialog>

namespace pinzo {

class TMergeBox : public QDialog {
    Q_OBJECT
public:
    // title: the day and what happened; the two texts as the user reads them.
    TMergeBox(const QString& title, const QString& ours, const QString& theirs, QWidget* parent = nullptr);
    // Which version the user kept; meaningful once accepted.
    bool keptOurs() const { return keptOurs_; }

private:
    bool keptOurs_ = false;
};

}  // namespace pinzo
