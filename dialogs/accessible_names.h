#pragma once
// Names a screen reader says for the controls whose captions do not tell
// what they are: the game fields, the record buttons, lists without a
// label of their own.

class QWidget;

namespace pinzo {

// Gives the named controls of form (found by its object name) their names,
// and the text field of every editable combo box its box's name.
void nameForScreenReaders(QWidget& form);

}  // namespace pinzo
