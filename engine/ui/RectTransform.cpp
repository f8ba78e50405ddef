/*
 * Passes the rectangle's five vectors through one loop that hands each to Fields and refuses
 * infinities and NaN.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Fields.h"

#include <cmath>

namespace Engine {

namespace {

bool finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void RectTransform::describe(Fields& f) {
    struct Entry {
        const char* name;
        glm::vec2* value;
    };
    const Entry entries[] = {{"anchorMin", &anchorMin},
                             {"anchorMax", &anchorMax},
                             {"pivot", &pivot},
                             {"anchoredPosition", &anchoredPosition},
                             {"sizeDelta", &sizeDelta}};
    for (const Entry& e : entries) {
        // Taken before the field call can overwrite it, so a refused vector returns to what it
        // held while the other entries keep their new values.
        const glm::vec2 before = *e.value;
        f.field(e.name, *e.value);
        if (!finite(*e.value)) {
            f.reject(e.name, "expected finite numbers");
            *e.value = before;
        }
    }
}

}  // namespace Engine
