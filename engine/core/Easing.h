#pragma once

#include <algorithm>
#include <cstdint>

namespace Engine {

// The standard easing equations the game uses. `t` is the progress, 0 at the
// start and 1 at the end; each curve says whether it clamps it.
class Easing {
public:
    enum class Curve : uint8_t {
        Linear,   // clamped: stays at the end once t passes 1
        InCubic,  // not clamped: t^3 keeps growing past the end
    };

    static constexpr float linear(float start, float end, float t) {
        return start + (end - start) * std::clamp(t, 0.0f, 1.0f);
    }

    static constexpr float inCubic(float start, float end, float t) {
        return start + (end - start) * t * t * t;
    }

    static constexpr float evaluate(Curve curve, float start, float end, float t) {
        switch (curve) {
            case Curve::InCubic:
                return inCubic(start, end, t);
            case Curve::Linear:
                break;
        }
        // An unknown curve value (e.g. cast from data) falls back to linear.
        return linear(start, end, t);
    }
};

}  // namespace Engine
