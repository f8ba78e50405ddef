#pragma once

#include "engine/core/Color32.h"
#include "engine/scene/Component.h"

namespace Engine {

// Something a canvas draws: a colour, shown or hidden, and whether a press on
// its rectangle is routed to it (and from it up to the nearest button or
// view area). Hiding a graphic hides only it, not its node's children.
class UiGraphic : public Component {
public:
    Color32 color{255, 255, 255, 255};
    bool raycastTarget = true;

    void describe(Fields& fields) override;

    // Enabled on an active node.
    bool shown() const { return isActiveAndEnabled(); }
    void setShown(bool shown) { setEnabled(shown); }
    void setColor(Color32 c) { color = c; }

protected:
    explicit UiGraphic(bool raycastByDefault) : raycastTarget(raycastByDefault) {}
};

}  // namespace Engine
