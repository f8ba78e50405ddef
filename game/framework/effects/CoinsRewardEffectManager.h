#pragma once

#include "engine/core/WeakRef.h"
#include "engine/scene/TemplateRef.h"
#include "game/framework/effects/CoinsRewardEffectCallback.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace Engine {
class Node;
}

namespace GameFramework::Effects {

class CoinsRewardEffectScript;

// Shows the coins of a reward flying into the counter: one effect object per
// scene, made from the template under `parent` (the UI camera's node) on the
// first reward and reused. The caller is told once when the last coin has
// landed, after the effect object has been deactivated. One effect runs at a
// time: a start while one runs replaces the caller to tell.
class CoinsRewardEffectManager final : public CoinsRewardEffectCallback {
public:
    // The layer the UI camera draws (the game's UI_LAYER).
    static constexpr int32_t UI_LAYER = 5;
    // Most coins shown for one reward (the game's COINS_REWARD_EFFECTMAX_COINS).
    static constexpr int32_t COINS_REWARD_EFFECTMAX_COINS = 80;

    CoinsRewardEffectManager(Engine::TemplateRef coinsRewardEffectTemplate, Engine::Node* parent);
    ~CoinsRewardEffectManager() override;
    CoinsRewardEffectManager(const CoinsRewardEffectManager&) = delete;
    CoinsRewardEffectManager& operator=(const CoinsRewardEffectManager&) = delete;

    // Shows min(numberOfCoins, 80) coins (none for 0 or less) from the local
    // position under the parent to the world target, and tells the callback
    // when they have landed. The local position is used when the effect
    // object is made; later starts reuse it where it is. Without a template
    // or a parent nothing can be shown: the callback is told at once.
    void startCoinsRewardEffect(glm::vec3 coinsRewardEffectLocalPosition,
                                glm::vec3 particlesTargetWorldPosition, int numberOfCoins,
                                std::shared_ptr<CoinsRewardEffectCallback> coinsRewardEffectCallback);

    // From the effect object: deactivates it, then tells the caller.
    void onCoinsRewardEffectComplete() override;

    CoinsRewardEffectScript* effect() const;

private:
    Engine::TemplateRef coinsRewardEffectTemplate;
    Engine::WeakRef<Engine::Node> parent;
    Engine::WeakRef<CoinsRewardEffectScript> coinsRewardEffectScript;
    std::shared_ptr<CoinsRewardEffectCallback> coinsRewardEffectCallback;
};

}  // namespace GameFramework::Effects
