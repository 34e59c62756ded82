#pragma once
// The tool bar pictures: our own SVG drawings, rendered for the device pixel
// ratio of the screen they are shown on, so they stay sharp at any scale.

#include <QIcon>

#include <string_view>

namespace pinzo {

// The picture of an action's tool button, or a null icon for an action that
// has none (its button shows its short text instead). The disabled mode is
// pale grey at every scale.
QIcon toolIcon(std::string_view actionName);

}  // namespace pinzo
