#pragma once
// Every dialog of the main window is run through this seam: the real one
// waits in the dialog's own loop, a test fills the dialog and presses a button.

#include <QDialog>

namespace pinzo {

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // QDialog::Accepted or QDialog::Rejected.
    virtual int run(QDialog& dialog) { return dialog.exec(); }
};

}  // namespace pinzo
