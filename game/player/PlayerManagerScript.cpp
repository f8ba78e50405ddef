/*
 * Moves the character once per frame and turns what happens to it into animation, particles and
 * progress. While the level is played, the steering helper and then the run helper move the node
 * through setPlayerPosition; the fall helper follows, and the grounded flag is then compared with
 * last frame's to spot a landing or a take-off. The helpers share the Player record inside the
 * game model and are created by onLevelInit, which must therefore run before updatePlayerMovement.
 * Trigger contacts take a separate path: the other object's layer selects which callback method
 * hears of them.
 */
#include "game/player/PlayerManagerScript.h"

#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/world/Collider.h"
#include "game/balloons/BalloonScript.h"
#include "game/core/GameConstants.h"
#include "game/core/GameModel.h"
#include "game/core/Helper.h"
#include "game/hazards/CubeButtonScript.h"
#include "game/hazards/FansLineScript.h"
#include "game/hazards/GemScript.h"
#include "game/hazards/LevelEndScript.h"
#include "game/player/CharacterFactoryScript.h"
#include "game/player/PlayerCollisionCallback.h"
#include "game/player/PlayerFlyManager.h"
#include "game/player/PlayerInputManager.h"
#include "game/player/PlayerRunManager.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace Skyling::PlayerNS {

using GameFramework::TouchInput::LeftRightTouchInput::LeftRightTouch;

namespace {

// Where the balloon strings meet, relative to the hand bone.
constexpr glm::vec3 HAND_STRINGS_OFFSET{0.09f, 0.0f, 0.0f};
constexpr float MIN_X_POSITION = -6.0f;

// A contact whose object lacks the component its layer promises is a level data
// fault: say which object, and report nothing rather than a missing component.
void reportMissing(const Engine::Node& node, const char* component) {
    Helper::Log("Contact with \"" + node.name() + "\" on layer " + std::to_string(node.layer()) +
                " ignored: no " + component + " on it or its parents");
}

}  // namespace

// Constructor and destructor are defined here because the unique_ptr members need the complete
// helper types to delete them, and the header only forward-declares those.
PlayerManagerScript::PlayerManagerScript() = default;
PlayerManagerScript::~PlayerManagerScript() = default;

void PlayerManagerScript::describe(Engine::Fields& fields) {
    fields.component("dustParticleSystem", dustParticleSystem);
    fields.component("flyParticleSystem", flyParticleSystem);
    fields.field("characterParent", characterParent);
}

// Must run before the first updatePlayerMovement. The factory has to be stored before
// setPlayerCharacter, which otherwise logs and leaves the character empty.
void PlayerManagerScript::onLevelInit(Model::GameModel* model, PlayerCollisionCallback* callback,
                                      CharacterFactoryScript* factory, LevelEndScript* levelEndScript) {
    assert(model && "the player needs the scene's model");
    gameModel = model;
    playerCollisionCallback = callback;
    characterFactoryScript = factory;

    // Each helper keeps a plain pointer into the model's player and one back to this script, so
    // the model must outlive their use.
    playerInputManager = std::make_unique<PlayerInputManager>(&gameModel->player, this);
    playerRunManager = std::make_unique<PlayerRunManager>(&gameModel->player, this);
    playerFlyManager = std::make_unique<PlayerFlyManager>(&gameModel->player, this);

    setPlayerCharacter(static_cast<Model::PlayerEnum>(gameModel->gameSettings.currentItem));

    // Progress is measured from here, so the node must still stand at its starting place when this
    // runs.
    playerStartPostion = getPlayerPosition();
    levelEndPostion = levelEndScript ? levelEndScript->getLevelEndPosition() : glm::vec3(0.0f);
}

// Steering comes before running, so the run samples the mesh at the new sideways position. The run
// sets isGrounded, which is why the landing check has to wait until after it.
void PlayerManagerScript::updatePlayerMovement(const LeftRightTouch& touchInput) {
    assert(gameModel && "updatePlayerMovement before onLevelInit");
    Model::Player& player = gameModel->player;
    const Model::LevelState state = gameModel->levelState;

    if (state == Model::LevelState::LevelPlaying) {
        playerInputManager->updatePlayerInput(touchInput);
        playerRunManager->updatePlayerRun();

        // The bounds are 7.0 on the right and -6.0 on the left, not symmetric.
        const float x = getPlayerPosition().x;
        // The bounds themselves still count as inside: x = 7.0 plays on, x = 7.1 fails. The fall
        // below reads levelState afresh instead of using the copy in state, so a change made by
        // this callback already counts in the same frame.
        if (x > MAX_X_POSITION || x < MIN_X_POSITION) {
            if (playerCollisionCallback) playerCollisionCallback->handleLevelFailed();
        }
    }

    // Also before play and after a failure: a character that fails in the air falls on.
    if (gameModel->levelState != Model::LevelState::LevelCompleted) playerFlyManager->updatePlayerFly();

    // Comparing with last frame's value gives one trigger per change, not one per frame. Without
    // it the run animation would be triggered again on every grounded frame.
    const bool landed = player.isGrounded && !lastIsGrounded;
    const bool leftGround = !player.isGrounded && lastIsGrounded;
    if (landed) {
        if (characterAnimator) characterAnimator->setTrigger(GameConstants::PLAYER_RUN_ANIMATION_PARAM_NAME);
        if (dustParticleSystem) dustParticleSystem->play();
        if (flyParticleSystem && flyParticleSystem->isPlaying()) flyParticleSystem->stop();
    } else if (leftGround) {
        if (characterAnimator) characterAnimator->setTrigger(GameConstants::PLAYER_FALL_ANIMATION_PARAM_NAME);
        if (flyParticleSystem && !flyParticleSystem->isPlaying()) flyParticleSystem->play();
    }
    // Must stay after both comparisons; stored earlier, it would make landed and leftGround false
    // every time.
    lastIsGrounded = player.isGrounded;

    // Taken after all movement of the frame, so it matches the position the character ends up in.
    player.distanceTravelledPercentage = progressPercentage(getPlayerPosition().z);
}

// Share of the way along z, in percent. With a start at 0 and an end at 200, z = 50 gives 25, and
// z = 210 gives 105, which is clamped to 100. The end may also lie at a smaller z: from 10 to 0, z
// = 4 gives -600 / -10 = 60.
float PlayerManagerScript::progressPercentage(float z) const {
    // Without a level end the way is measured to z = 0. A level end at the
    // start's z leaves no way to go (dividing by zero would put NaN into the
    // progress view).
    const float length = levelEndPostion.z - playerStartPostion.z;
    if (length == 0.0f) return 0.0f;
    const float percentage = (z - playerStartPostion.z) * 100.0f / length;
    // The clamp would let NaN through, since both of its comparisons are false for it.
    if (std::isnan(percentage)) return 0.0f;
    return std::clamp(percentage, 0.0f, 100.0f);
}

glm::vec3 PlayerManagerScript::getPlayerPosition() const {
    return node()->position();
}

void PlayerManagerScript::setPlayerPosition(const glm::vec3& position) {
    node()->setPosition(position);
}

glm::vec3 PlayerManagerScript::getPlayerHandPosition() const {
    // Without a hand bone (a broken template, logged when it was made) the
    // strings meet at the character's own position.
    const Engine::Node* hand = characterHand_.get();
    // The offset is subtracted, so the strings meet at an x 0.09 below the hand's.
    return (hand ? hand->position() : getPlayerPosition()) - HAND_STRINGS_OFFSET;
}

// Replaces the model. The old one is reached through the weak reference, so a model already
// destroyed elsewhere is not destroyed twice. All pointers are cleared first, so the early returns
// below leave null behind and not a pointer to the old model.
void PlayerManagerScript::setPlayerCharacter(Model::PlayerEnum playerCharEnum) {
    if (Engine::Node* old = characterInstance_.get()) scene()->destroy(old);
    characterInstance = nullptr;
    characterAnimator = nullptr;
    characterHand = nullptr;
    characterInstance_.reset();
    characterHand_.reset();

    if (!characterFactoryScript) {
        Helper::Log("No character factory in the scene: the character of \"" + node()->name() +
                    "\" stays empty");
        return;
    }
    Engine::Node* parent = characterParent;
    if (!parent) {
        Helper::Log("\"" + node()->name() +
                    "\" has no characterParent: the character is made under it directly");
        parent = node();
    }
    characterInstance = characterFactoryScript->createCharacter(playerCharEnum, parent);
    // With no instance, the animator and hand stay null; the code that uses them checks for that.
    if (!characterInstance) return;

    characterInstance_ = characterInstance;
    characterAnimator = characterInstance->getComponent<Engine::Animator>();
    characterHand = findDeepChild(characterInstance, "hand.L");
    characterHand_ = characterHand;
    if (!characterAnimator)
        Helper::Log("The character \"" + characterInstance->name() + "\" has no Animator on its root");
    if (!characterHand)
        Helper::Log("The character \"" + characterInstance->name() + "\" has no node named \"hand.L\"");
}

Engine::Node* PlayerManagerScript::findDeepChild(Engine::Node* aParent, const std::string& aName) {
    if (!aParent) return nullptr;
    // Breadth-first: the parent first, and a shallower match wins over a deeper one.
    std::vector<Engine::Node*> queue{aParent};
    // Walks by index because push_back may reallocate the vector, which would invalidate
    // iterators.
    for (size_t i = 0; i < queue.size(); ++i) {
        Engine::Node* current = queue[i];
        if (current->name() == aName) return current;
        for (const auto& child : current->children()) queue.push_back(child.get());
    }
    return nullptr;
}

// A character that stands on the mesh from the start has no landing to trigger the run animation,
// so it is triggered here.
void PlayerManagerScript::onLevelStart() {
    if (characterAnimator) characterAnimator->setTrigger(GameConstants::PLAYER_RUN_ANIMATION_PARAM_NAME);
}

// Once the level is completed, updatePlayerMovement calls neither run nor fall, so no landing from
// them would stop the fly particles.
void PlayerManagerScript::onLevelCompleted() {
    if (flyParticleSystem && flyParticleSystem->isPlaying()) flyParticleSystem->stop();
    if (characterAnimator) characterAnimator->setTrigger(GameConstants::PLAYER_DANCE_ANIMATION_PARAM_NAME);
}

// The grounded flag from the latest run step picks the death animation; without a model the air
// version is used.
void PlayerManagerScript::onLevelFailed() {
    if (flyParticleSystem && flyParticleSystem->isPlaying()) flyParticleSystem->stop();
    const bool grounded = gameModel && gameModel->player.isGrounded;
    if (characterAnimator)
        characterAnimator->setTrigger(grounded ? GameConstants::PLAYER_DEAD_GROUND_ANIMATION_PARAM_NAME
                                               : GameConstants::PLAYER_DEAD_AIR_ANIMATION_PARAM_NAME);
    // A character that fails in the air falls on from rest.
    if (playerFlyManager) playerFlyManager->currentSpeed = 0.0f;
}

// Balloons and gems must carry their script on the collider's own node. Cube, fan and level end
// contacts also search the parents, so a collider on a child node still finds its script. A wall
// needs no component and fails the level directly.
void PlayerManagerScript::onTriggerEnter(Engine::Collider& other) {
    // Reported in every level state: the receiver decides.
    if (!playerCollisionCallback) return;
    Engine::Node& otherNode = *other.node();
    switch (otherNode.layer()) {
        case GameConstants::BALLON_LAYER:
            if (auto* balloon = otherNode.getComponent<PlayerBalloons::BalloonScript>())
                playerCollisionCallback->handleBallonCollected(balloon);
            else
                reportMissing(otherNode, "BalloonScript");
            break;
        case GameConstants::GEM_LAYER:
            if (auto* gem = otherNode.getComponent<GemScript>())
                playerCollisionCallback->handleGemCollected(gem);
            else
                reportMissing(otherNode, "GemScript");
            break;
        case GameConstants::WALL_ENEMY_LAYER:
            playerCollisionCallback->handleLevelFailed();
            break;
        case GameConstants::CUBES_ENEMY_LAYER:
            if (auto* button = otherNode.getComponentInParent<CubeButtonScript>())
                playerCollisionCallback->handleCubeWallEnemyTrigger(button);
            else
                reportMissing(otherNode, "CubeButtonScript");
            break;
        case GameConstants::FANS_ENEMY_LAYER:
            if (auto* fanLine = otherNode.getComponentInParent<FansLineScript>())
                playerCollisionCallback->handleSuckTubeEnemyTrigger(fanLine);
            else
                reportMissing(otherNode, "FansLineScript");
            break;
        case GameConstants::LEVEL_COMPLETED_LAYER:
            if (auto* levelEnd = otherNode.getComponentInParent<LevelEndScript>())
                playerCollisionCallback->handelLevelCompleted(levelEnd);
            else
                reportMissing(otherNode, "LevelEndScript");
            break;
        default:
            break;
    }
}

}  // namespace Skyling::PlayerNS
