#include "engine/ui/UiGraphic.h"

#include "engine/content/Fields.h"

namespace Engine {

void UiGraphic::describe(Fields& f) {
    f.field("color", color);
    f.field("raycastTarget", raycastTarget);
    bool shownField = enabled();
    f.field("shown", shownField);
    if (shownField != enabled()) setEnabled(shownField);
}

}  // namespace Engine
