#pragma once

#include "game/framework/views/UIView.h"

#include <glm/vec3.hpp>

namespace Skyling::Views {

// The coin counter as the handlers that pay coins see it.
class ScoreView : public GameFramework::Views::UIView {
public:
    // Shows the stored score.
    virtual void refreshScore() = 0;
    // Where flying coins aim, in world space.
    virtual glm::vec3 getScorePosition() = 0;
    // Reads the stored score now (call it before adding the coins) and, after
    // startDelayTime, counts from it up by rewardCoins over scoreAnimationDuration.
    virtual void startScoreAnimationDelayed(float startDelayTime, float scoreAnimationDuration,
                                            int rewardCoins) = 0;
    // The same from a given total (coins credited while an advert covered the screen).
    virtual void startScoreAnimationFrom(int startValue, float startDelayTime, float scoreAnimationDuration,
                                         int rewardCoins) = 0;
};

}  // namespace Skyling::Views
