/*
 * Asks Qt's colour dialog for a colour; the invalid result that cancelling gives becomes nothing.
 */
#include "platform/colour_chooser.h"

#include <QColorDialog>

namespace pinzo {

std::optional<QColor> ColourChooser::choose(QWidget* parent, const QColor& current) {
    const QColor chosen = QColorDialog::getColor(current, parent);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

}  // namespace pinzo
