#pragma once

#include "engine/core/Color32.h"
#include "engine/scene/Component.h"

namespace Engine {

struct RenderEnvironment;

// A scene's sky, light and fog, as content: a camera that draws this node's
// layer renders with them. Without one a view keeps RenderEnvironment's
// daytime defaults.
class SceneEnvironment final : public Component {
public:
    Color32 skyZenithColor{77, 143, 235, 255};
    Color32 skyHorizonColor{199, 227, 250, 255};
    Color32 skyGroundColor{158, 189, 219, 255};
    Color32 fogColor{199, 227, 250, 255};
    float fogStart = 40.0f;
    float fogEnd = 140.0f;
    Color32 sunColor{189, 181, 163, 255};
    Color32 ambientSkyColor{107, 117, 138, 255};
    Color32 ambientGroundColor{69, 64, 59, 255};

    const char* typeName() const override { return "SceneEnvironment"; }
    void describe(Fields& fields) override;
    void apply(RenderEnvironment& environment) const;
};

}  // namespace Engine
