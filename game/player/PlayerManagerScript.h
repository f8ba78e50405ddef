/*
 * Declares the script that owns the character's input, run and fall helpers and connects them to
 * the scene. Model, callback and factory are handed in by onLevelInit and only borrowed, while the
 * helpers are owned and live as long as the script. The frame update and the trigger contacts both
 * report through the same callback.
 */
#pragma once

#include "engine/core/WeakRef.h"
#include "engine/scene/Behaviour.h"
#include "game/core/PlayerEnum.h"
#include "game/framework/input/LeftRightTouch.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Engine {
class Animator;
class ParticleSystem;
}  // namespace Engine
namespace Skyling::Model {
struct GameModel;
}
class CharacterFactoryScript;
class LevelEndScript;

namespace Skyling::PlayerNS {

class PlayerCollisionCallback;
class PlayerInputManager;
class PlayerRunManager;
class PlayerFlyManager;

// The character of a level scene: steering, run and fall, model, animation,
// particles, progress, and contact reports by the other collider's layer.
class PlayerManagerScript : public Engine::Behaviour {
public:
    PlayerManagerScript();
    ~PlayerManagerScript() override;

    // editor-set
    Engine::ParticleSystem* dustParticleSystem = nullptr;
    // Plays from leaving the ground until landing, completion or failure.
    Engine::ParticleSystem* flyParticleSystem = nullptr;
    // When unset, the character is made directly under this script's node.
    Engine::Node* characterParent = nullptr;
    // set by setPlayerCharacter (the model lives under characterParent)
    Engine::Node* characterInstance = nullptr;
    // Null without a character or when its root has no Animator, so check it before each use.
    Engine::Animator* characterAnimator = nullptr;
    Engine::Node* characterHand = nullptr;

    static constexpr float MAX_X_POSITION = 7.0f;

    Model::GameModel* gameModel = nullptr;
    PlayerCollisionCallback* playerCollisionCallback = nullptr;
    CharacterFactoryScript* characterFactoryScript = nullptr;
    // The three helpers are null until onLevelInit creates them.
    std::unique_ptr<PlayerInputManager> playerInputManager;
    std::unique_ptr<PlayerRunManager> playerRunManager;
    std::unique_ptr<PlayerFlyManager> playerFlyManager;
    // Starts true, so a first frame on the mesh is not taken for a landing and raises no dust.
    bool lastIsGrounded = true;
    // Start and end of the way; only their z enters the progress.
    glm::vec3 playerStartPostion{0.0f};
    glm::vec3 levelEndPostion{0.0f};

    void describe(Engine::Fields& fields) override;

    void onLevelInit(Model::GameModel* gameModel, PlayerCollisionCallback* playerCollisionCallback,
                     CharacterFactoryScript* characterFactoryScript, LevelEndScript* levelEndScript);
    void updatePlayerMovement(
        const GameFramework::TouchInput::LeftRightTouchInput::LeftRightTouch& touchInput);
    glm::vec3 getPlayerPosition() const;
    void setPlayerPosition(const glm::vec3& position);
    glm::vec3 getPlayerHandPosition() const;
    void setPlayerCharacter(Model::PlayerEnum playerCharEnum);
    static Engine::Node* findDeepChild(Engine::Node* aParent, const std::string& aName);
    void onLevelStart();
    void onLevelCompleted();
    void onLevelFailed();

    void onTriggerEnter(Engine::Collider& other) override;

private:
    // Result lies between 0 and 100.
    float progressPercentage(float z) const;

    // The model and its hand, checked on use: the shop replaces the model.
    Engine::WeakRef<Engine::Node> characterInstance_;
    Engine::WeakRef<Engine::Node> characterHand_;
};

}  // namespace Skyling::PlayerNS
