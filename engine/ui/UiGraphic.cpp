/*
 * Exposes a graphic's fields; `shown` is the component's enabled flag, set through setEnabled()
 * only when it changed.
 */
#include "engine/ui/UiGraphic.h"

#include "engine/scene/Fields.h"

namespace Engine {

void UiGraphic::describe(Fields& f) {
    f.field("color", color);
    f.field("raycastTarget", raycastTarget);
    bool shownField = enabled();
    f.field("shown", shownField);
    if (shownField != enabled()) setEnabled(shownField);
}

}  // namespace Engine
