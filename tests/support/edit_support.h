#pragma once
// Typing a day into the edit dialog as a user does, for the window tests.

#include <QComboBox>
#include <QDialog>
#include <QStringList>

#include "dialogs/edit_box.h"
#include "dialogs/number_edit.h"
#include "tests/support/window_support.h"

namespace pinzo::test {

inline const char* const kGameCells[] = {"EditMemo1", "EditMemo2", "EditMemo3", "EditMemo4", "EditMemo5",
                                         "EditMemo6", "EditMemo7", "EditMemo8", "EditMemo9"};

// Types a day into the shown page, leaving each field.
inline void enterDay(QDialog& d, const char* centre, const char* event, const QStringList& games) {
    auto& box = dynamic_cast<TEditBox&>(d);
    child<QComboBox>(box, "CenterComboBox")->setEditText(QString::fromUtf8(centre));
    box.CenterComboBoxExit();
    child<QComboBox>(box, "EventComboBox")->setEditText(QString::fromUtf8(event));
    box.EventComboBoxExit();
    for (int i = 0; i < games.size(); ++i) {
        child<NumberEdit>(box, kGameCells[i])->setText(games[i]);
        box.EditMemoExit(i);
    }
}

}  // namespace pinzo::test
