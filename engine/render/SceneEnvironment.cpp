/*
 * Copies a scene's sky, sun, ambient and fog settings into the RenderEnvironment a view is drawn
 * with. describe() hands the same nine settings to Fields by name, while apply() turns the byte
 * colours into floats and passes the fog distances through unchanged.
 */
#include "engine/render/SceneEnvironment.h"

#include "engine/render/RenderEnvironment.h"
#include "engine/scene/Fields.h"

namespace Engine {

namespace {
// Alpha is dropped; a channel of 51 becomes 51 / 255 = 0.2.
glm::vec3 rgb(const Color32& c) {
    return glm::vec3(c.r, c.g, c.b) / 255.0f;
}
}  // namespace

void SceneEnvironment::describe(Fields& f) {
    f.field("skyZenithColor", skyZenithColor);
    f.field("skyHorizonColor", skyHorizonColor);
    f.field("skyGroundColor", skyGroundColor);
    f.field("fogColor", fogColor);
    f.field("fogStart", fogStart);
    f.field("fogEnd", fogEnd);
    f.field("sunColor", sunColor);
    f.field("ambientSkyColor", ambientSkyColor);
    f.field("ambientGroundColor", ambientGroundColor);
}

void SceneEnvironment::apply(RenderEnvironment& e) const {
    e.skyZenithColour = rgb(skyZenithColor);
    e.skyHorizonColour = rgb(skyHorizonColor);
    e.skyGroundColour = rgb(skyGroundColor);
    e.fogColour = rgb(fogColor);
    e.fogStart = fogStart;
    e.fogEnd = fogEnd;
    e.sunColour = rgb(sunColor);
    e.ambientSkyColour = rgb(ambientSkyColor);
    e.ambientGroundColour = rgb(ambientGroundColor);
}

}  // namespace Engine
