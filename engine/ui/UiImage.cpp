/*
 * Exposes an image's fields and rejects values that cannot be drawn. The shape travels by name,
 * and an unknown name leaves it as it was.
 */
#include "engine/ui/UiImage.h"

#include "engine/scene/Fields.h"

#include <cmath>
#include <string>

namespace Engine {

void UiImage::describe(Fields& f) {
    UiGraphic::describe(f);
    std::string shapeName(UiShapes::name(shape));
    f.field("shape", shapeName);
    if (auto s = UiShapes::find(shapeName))
        shape = *s;
    else
        f.reject("shape", "no shape is named \"" + shapeName + "\"");
    f.field("cornerRadius", cornerRadius);
    // Written as a negated comparison so that NaN fails too; infinity needs the second test.
    if (!(cornerRadius >= 0.0f) || !std::isfinite(cornerRadius)) {
        f.reject("cornerRadius", "expected 0 or more reference pixels");
        cornerRadius = 0.0f;
    }
    f.field("outlineWidth", outlineWidth);
    if (!(outlineWidth >= 0.0f) || !std::isfinite(outlineWidth)) {
        f.reject("outlineWidth", "expected 0 or more reference pixels");
        outlineWidth = 0.0f;
    }
}

}  // namespace Engine
