#pragma once
// The fixed-pitch font of the memo boxes: a Japanese font whose half-width
// characters are exactly half as wide as its full-width ones, so that a
// line of 72 Shift-JIS bytes is 72 columns wide.

#include <QFont>

class QPlainTextEdit;

namespace pinzo {

QFont fixedPitchFont();
// Width of one half-width column in the box's font.
int columnWidth(const QPlainTextEdit& box);
// Makes the box exactly `columns` half-width columns wide inside; lines
// wrap at that width.
void fitColumns(QPlainTextEdit& box, int columns);

}  // namespace pinzo
