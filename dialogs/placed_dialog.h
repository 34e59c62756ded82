#pragma once
// The contract every placed dialog shares: it opens at its stored place or
// centred over the main window, gives its place back when it closes, has an
// OK/キャンセル row, and checks its number fields when they are left (except
// towards キャンセル).

#include <QDialog>

#include <utility>

#include "core/settings/settings_model.h"

class QBoxLayout;
class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace pinzo {

class Prompter;

// The row of "OK" and "キャンセル" at the bottom of layout, for any dialog;
// returns the two buttons (OK first), not yet connected.
std::pair<QPushButton*, QPushButton*> addOkCancelButtons(QDialog* dialog, QBoxLayout* layout);

// The radio items of a form's group box, named after it FooItem0,
// FooItem1 ..., as one group whose ids are the values they stand for.
QButtonGroup* radioGroup(QGroupBox* box);

class PlacedDialog : public QDialog {
    Q_OBJECT
public:
    // Where the dialog was last closed (or where it opened, before that).
    DialogPosition position() const { return position_; }
    void done(int result) override;

protected:
    PlacedDialog(DialogPosition position, Prompter& prompter, QWidget* parent);

    // Adds the row with "OK" (default) and "キャンセル" to the bottom of layout.
    void addOkCancelRow(QBoxLayout* layout);
    // For forms that draw their own buttons.
    void bindOkCancel(QPushButton* ok, QPushButton* cancel);
    // Once the form is built: number fields check on leaving, spin buttons
    // find their fields by name (FooUpDown steps FooEditMemo), and the
    // dialog takes its place.
    void finishForm();

    // What OK does; by default it closes with OK once OkButtonClick() agrees.
    virtual void okPressed();
    virtual bool OkButtonClick() = 0;

    // A dialog shown again takes the place it is given, at the size of what
    // it shows now, as a new one would.
    void placeAt(DialogPosition position);
    // What the screen under the main window leaves for a dialog.
    QSize screenRoom() const;

    Prompter& prompter() const { return prompter_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    void place();
    void fitScreen();

    DialogPosition position_;
    Prompter& prompter_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace pinzo
