/*
 * Plays the coin burst for a reward and passes its end on to whoever asked. A start stores the
 * caller, finds or creates the effect object, and gives its script the target, the coin count and
 * this manager as callback; the script's report comes back through onCoinsRewardEffectComplete().
 * Setup failures take that same path, so the caller is told even when no coins can be shown. The
 * effect and its parent are weak references, checked at each start.
 */
#include "game/framework/effects/CoinsRewardEffectManager.h"

#include "engine/content/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/SafeAreaPlacement.h"
#include "game/framework/effects/CoinsRewardEffectScript.h"

#include <algorithm>
#include <utility>

namespace GameFramework::Effects {

CoinsRewardEffectManager::CoinsRewardEffectManager(Engine::TemplateRef coinsRewardEffectTemplate,
                                                   Engine::Node* parent)
    : coinsRewardEffectTemplate(std::move(coinsRewardEffectTemplate)), parent(parent) {}

CoinsRewardEffectManager::~CoinsRewardEffectManager() {
    // The effect object may outlive this manager by a frame (scene teardown).
    if (CoinsRewardEffectScript* script = coinsRewardEffectScript.get()) script->forgetCallback(this);
}

CoinsRewardEffectScript* CoinsRewardEffectManager::effect() const {
    return coinsRewardEffectScript.get();
}

void CoinsRewardEffectManager::startCoinsRewardEffect(glm::vec3 coinsRewardEffectLocalPosition,
                                                      glm::vec3 particlesTargetWorldPosition,
                                                      int numberOfCoins,
                                                      std::shared_ptr<CoinsRewardEffectCallback> callback) {
    // Stored before any early return, because the failure paths below report through this member.
    coinsRewardEffectCallback = std::move(callback);

    CoinsRewardEffectScript* script = coinsRewardEffectScript.get();
    // A node already marked destroyed can still be reached through the weak reference; treating it
    // as gone makes a new effect object instead of reviving it.
    if (script && script->node()->isDestroyed()) script = nullptr;
    if (!script) {
        Engine::Node* parentNode = parent.get();
        if (!coinsRewardEffectTemplate || !parentNode) {
            // When both are missing, the message names the template.
            Engine::Log::error(std::string("CoinsRewardEffectManager: no ") +
                               (coinsRewardEffectTemplate ? "parent node" : "coinsRewardEffectTemplate") +
                               "; the reward is shown without coins");
            onCoinsRewardEffectComplete();
            return;
        }
        Engine::Node* instance = Engine::instantiate(coinsRewardEffectTemplate, parentNode);
        script = instance->getComponent<CoinsRewardEffectScript>();
        if (!script) {
            Engine::Log::error(
                "CoinsRewardEffectManager: template \"" + coinsRewardEffectTemplate.name +
                "\" has no CoinsRewardEffectScript on its root; the reward is shown without coins");
            // The unusable instance is removed so that it does not stay under the parent. The weak
            // reference has not been set to it, so the next start tries the template again.
            instance->scene()->destroy(instance);
            onCoinsRewardEffectComplete();
            return;
        }
        coinsRewardEffectScript = script;
        // The burst comes from the middle of the views, which keep to the safe area.
        instance->setLocalPosition(Engine::SafeAreaPlacement::place(
            parentNode->getComponent<Engine::Camera>(), coinsRewardEffectLocalPosition,
            Engine::SafeAreaPlacement::Anchor::Middle));
        instance->setLayer(UI_LAYER);
    }

    // A reused object was left inactive by the last completion, so it is switched on before its
    // script starts.
    script->node()->setActive(true);
    // The count is limited to the range 0 to 80: 25 stays 25, 200 becomes 80 and -3 becomes 0.
    script->startCoinsRewardEffect(
        particlesTargetWorldPosition,
        std::clamp(numberOfCoins, 0, static_cast<int>(COINS_REWARD_EFFECTMAX_COINS)), this);
}

void CoinsRewardEffectManager::onCoinsRewardEffectComplete() {
    // Deactivated before the caller is told; in the other order, an effect started from the
    // callback would be switched off again.
    if (CoinsRewardEffectScript* script = coinsRewardEffectScript.get()) script->node()->setActive(false);
    // Released before the call: the caller may start the next effect from it.
    std::shared_ptr<CoinsRewardEffectCallback> caller = std::move(coinsRewardEffectCallback);
    // The member must be empty before the call below, not after it, or a callback stored by a new
    // start would be lost.
    coinsRewardEffectCallback.reset();
    // The local pointer keeps the callback alive during its own call, even if a new start replaces
    // the member.
    if (caller) caller->onCoinsRewardEffectComplete();
}

}  // namespace GameFramework::Effects
