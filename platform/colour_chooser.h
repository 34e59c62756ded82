#pragma once
// The system colour dialog behind one seam, so that tests can pick colours.

#include <QColor>

#include <optional>

class QWidget;

namespace pinzo {

class ColourChooser {
public:
    virtual ~ColourChooser() = default;
    // The colour dialog preset to current; nothing when the user cancels.
    virtual std::optional<QColor> choose(QWidget* parent, const QColor& current);
};

}  // namespace pinzo
