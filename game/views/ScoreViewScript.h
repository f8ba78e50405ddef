#pragma once

#include "game/framework/timing/LerpHelper.h"
#include "game/framework/timing/WaitForTime.h"
#include "game/views/ScoreView.h"

#include <memory>

namespace Engine {
class Animator;
class Node;
class UiText;
}  // namespace Engine

namespace Skyling::Views {

class ScoreViewData;

// The coin counter. When coins are won it pulses and counts up from the old
// total to the new one, with a medium haptic tap at the start and every
// VIBRATIONS_FREQ seconds while it counts.
class ScoreViewScript final : public ScoreView {
public:
    static constexpr float VIBRATIONS_FREQ = 0.06f;

    // editor-set
    Engine::UiText* scoreText = nullptr;
    Engine::Node* scorePosition = nullptr;
    Engine::Animator* scoreAnimator = nullptr;

    std::shared_ptr<ScoreViewData> scoreViewData;
    GameFramework::Timing::LerpHelper scoreValueLerpHelper;
    bool scoreValueLerpAnimation = false;
    GameFramework::Timing::WaitForTime vibrationsWaitForTime;

    const char* typeName() const override { return "ScoreViewScript"; }
    void describe(Engine::Fields& fields) override;
    void update() override;

    void refreshPresentation(std::shared_ptr<GameFramework::Views::UIViewData> scoreViewData,
                             std::shared_ptr<GameFramework::Views::UIViewCallback> callback) override;
    void declareParts(GameFramework::Views::ViewParts& parts) override;

    void refreshScore() override;
    // The point in the world that lies under the counter's icon on the screen,
    // at the coins effect's distance in front of the UI camera (the views are
    // laid out in screen space, so the icon has no world place of its own).
    glm::vec3 getScorePosition() override;
    void startScoreAnimationDelayed(float startDelayTime, float scoreAnimationDuration,
                                    int rewardCoins) override;
    void startScoreAnimationFrom(int startValue, float startDelayTime, float scoreAnimationDuration,
                                 int rewardCoins) override;

private:
    void showNumber(int value);
};

}  // namespace Skyling::Views
