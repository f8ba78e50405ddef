#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Engine {

// A short swell of a UI element when a trigger of the Animator on its node is
// set (e.g. the coin counter's "playScoreAnimation"): for `seconds` after the
// trigger its scale rises to peakScale and falls back, applied by the layout.
// A looping pulse needs no trigger: it swells and settles every `seconds`
// (a prompt that asks to be pressed).
class UiPulseAnimation : public Component {
public:
    std::string trigger;
    float seconds = 0.35f;
    float peakScale = 1.25f;
    bool loop = false;

    const char* typeName() const override { return "UiPulseAnimation"; }
    void describe(Fields& fields) override;

    // The scale factor now (1 when no pulse is playing).
    float scale() const;
};

}  // namespace Engine
