/*
 * Binds the streak settings to their content field names and rejects a count outside 0 to 64, the
 * one setting with a range check.
 */
#include "engine/effects/AirStreaks.h"

#include "engine/scene/Fields.h"

#include <string>

namespace Engine {

void AirStreaks::describe(Fields& f) {
    f.field("count", count);
    if (count < 0 || count > 64) f.reject("count", "count " + std::to_string(count) + " is not 0..64");
    f.field("radius", radius);
    f.field("height", height);
    f.field("speed", speed);
    f.field("length", length);
    f.field("width", width);
    f.field("color", color);
}

}  // namespace Engine
