#pragma once
// The clipboard's text shown before the user pastes it: the day text after
// a save, in a fixed-pitch font so that its columns line up.

#include <QString>
#include <string>
#include <vector>

#include "dialogs/placed_dialog.h"

class QPlainTextEdit;

namespace pinzo {

class Desktop;
class DialogRunner;

class TClipboardBox : public PlacedDialog {
    Q_OBJECT
public:
    // lines in Shift-JIS. position: ClipLeft/ClipTop.
    TClipboardBox(const std::vector<std::string>& lines, DialogPosition position, Prompter& prompter,
                  QWidget* parent = nullptr);

    // The lines joined by CR LF, as the clipboard gets them.
    QString text() const { return text_; }
    bool OkButtonClick() override { return true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* memo_;
    QString text_;
};

// Copy after save: puts the lines on the clipboard; with `show` the box is
// shown through the runner and the text copied once more after it closed,
// in case the clipboard changed meanwhile. Returns the box's place, to be
// stored as ClipLeft/ClipTop.
DialogPosition copyAfterSave(const std::vector<std::string>& lines, Desktop& desktop, bool show, DialogRunner& runner,
                             DialogPosition position, Prompter& prompter, QWidget* parent);

}  // namespace pinzo
