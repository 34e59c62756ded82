#pragma once
// How the edit dialog's delete mode deletes a day: with its date, or only
// its data.

#include <QDialog>

#include "core/day_pages.h"

class QRadioButton;

namespace pinzo {

class TClearBox : public QDialog {
    Q_OBJECT
public:
    // Opens centred over parent (the edit dialog) with `checked` chosen;
    // without withDateEnabled the first choice is disabled and the second
    // one is chosen.
    TClearBox(DeleteMethod checked, bool withDateEnabled, QWidget* parent = nullptr);

    // The choice; read it after OK.
    DeleteMethod method() const;

private:
    QRadioButton* withDate_;
    QRadioButton* dataOnly_;
};

}  // namespace pinzo
