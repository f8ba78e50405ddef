#pragma once

#include "engine/core/Color32.h"
#include "engine/scene/Component.h"

namespace Engine {

// Streaks of moving air rising along the node's +y (a fan's pull, a draught):
// `count` short lines spread over a disc of `radius`, each climbing `height`
// at `speed` and fading in and out on the way. Worked out from the game clock
// when drawn, so it costs nothing between frames and nothing headless.
class AirStreaks final : public Component {
public:
    int count = 6;
    float radius = 0.4f;
    float height = 2.5f;
    float speed = 4.0f;   // units a second
    float length = 0.6f;  // of one streak
    float width = 0.04f;
    Color32 color{255, 255, 255, 150};

    const char* typeName() const override { return "AirStreaks"; }
    void describe(Fields& fields) override;
};

}  // namespace Engine
