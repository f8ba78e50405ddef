/*
 * Interface through which balloons enter, leave and are picked from the cluster. A slot goes from
 * Empty to Collecting to Occupied and back to Empty, while starting balloons skip Collecting.
 * onLevelInit() comes before the other calls, as it creates the slots and stores the borrowed
 * pointers.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/TemplateRef.h"

#include <memory>
#include <vector>

namespace Skyling::Model {
struct Player;
}
namespace Skyling::PlayerNS {
class PlayerCollisionCallback;
class PlayerManagerScript;
}  // namespace Skyling::PlayerNS
class BalloonsFactoryScript;

namespace Skyling::PlayerBalloons {

class BalloonParentScript;
class BalloonScript;
class PlayerBalloonsMovement;

// Owns the character's cluster for one level: 62 slots, which balloon sits
// where, and the held count in the player record.
class PlayerBalloonsManagerScript : public Engine::Behaviour {
public:
    // Constructor and destructor are defined in the .cpp, where PlayerBalloonsMovement is a
    // complete type; the unique_ptr member cannot delete it otherwise.
    PlayerBalloonsManagerScript();
    ~PlayerBalloonsManagerScript() override;

    Engine::TemplateRef playerBalloonPlaceholderTemplate;
    // In fill order, lowest and innermost first. The pointers are not owned; the slot nodes are
    // instantiated under this manager's node.
    std::vector<BalloonParentScript*> balloonParentScripts;
    // Borrowed and may be null, in which case balloons still attach and detach but nothing is
    // counted.
    Model::Player* player = nullptr;
    PlayerNS::PlayerCollisionCallback* playerCollisionCallback = nullptr;
    std::unique_ptr<PlayerBalloonsMovement> balloonsMovement;
    BalloonsFactoryScript* balloonsFactoryScript = nullptr;

    void describe(Engine::Fields& fields) override;

    void onLevelInit(Model::Player* player, PlayerNS::PlayerManagerScript* playerManager,
                     PlayerNS::PlayerCollisionCallback* playerCollisionCallback,
                     BalloonsFactoryScript* balloonsFactoryScript);
    void updateBalloonsMovement();
    // Ignored unless the balloon is in its Initial state and a slot is free.
    void startCollectingBalloon(BalloonScript* balloonScript);
    void finishCollectingBalloon(BalloonParentScript* balloonParentScript);
    void addBalloonToParent(BalloonParentScript* balloonParentScript, BalloonScript* balloonScript);
    // tempParent null: the scene's top level.
    void removeBalloonFromParent(BalloonScript* playerBalloon, Engine::Node* tempParent);
    void popBalloon(BalloonScript* playerBalloon);
    // Marks its result as Targeted, so calling it has an effect even if the result is dropped.
    BalloonScript* getRandomTargetBalloon();
    std::vector<BalloonScript*> getTargetableBalloons() const;
    BalloonParentScript* getEmptyBalloonParent() const;
    std::vector<BalloonParentScript*> getEmptyBalloonParents() const;
    const std::vector<BalloonParentScript*>& getBalloonParents() const { return balloonParentScripts; }
    void onLevelFailed();

    // Timed routines on this manager's node.
    void flyAwayDelayed(BalloonScript* balloonScript, float seconds);
    void destroyBalloonDelayed(float seconds, BalloonScript* playerBalloon);
};

}  // namespace Skyling::PlayerBalloons
