/*
 * Feeds made-up touch records to the player's input manager and checks the sideways position that
 * results. What counts is the change in finger percentage since the last record: the full width is
 * worth 14 units, and a new finger sets a new reference without moving anything. On a platform the
 * edge then limits the move, while on a bridge or in the air it does not. No frames run, so the
 * ground state is whatever init or the test has written into the record.
 */
#include "tests/player/PlayerSceneFixture.h"

namespace {

using Phase = GameFramework::TouchInput::LeftRightTouchInput::LeftRightTouchPhase;
using Touch = GameFramework::TouchInput::LeftRightTouchInput::LeftRightTouch;

// The leading true says that a finger is present; the tests build the records without one by hand.
Touch touch(Phase phase, float percent) {
    return Touch(true, percent, phase);
}

// The finger percentage that moves the character by dx from 50 %.
float percentFor(float dx) {
    // Moving by 0.7 takes 5 percent of the width, so the finger goes to 55. The result is a
    // reference for a drag that began at 50.
    return 50.0f + dx * 100.0f / 14.0f;
}

class PlayerInput : public PlayerSceneFixture {
protected:
    void steer(const Touch& t) { player->playerInputManager->updatePlayerInput(t); }
};

}  // namespace

TEST_F(PlayerInput, OnlyTheChangeOfTheFingerMovesTheCharacter) {
    init({0, 5, 0});
    // In the air no platform edge holds the character, so the bare movement can be seen.
    record().isGrounded = false;
    struct Step {
        const char* what;
        Touch touch;
        float x;
    };
    // The last moving step goes from 90 to 80 percent, which is -10 * 0.14 = -1.4 units, so 7
    // becomes 5.6.
    const Step steps[] = {
        {"a finger goes down at the left edge", touch(Phase::Begin, 0), 0.0f},
        {"a drag over the whole width moves 14 units", touch(Phase::Move, 100), 14.0f},
        {"back to the middle", touch(Phase::Move, 50), 7.0f},
        {"lifted where it rests", touch(Phase::End, 50), 7.0f},
        {"a new finger far away does not jump", touch(Phase::Begin, 90), 7.0f},
        {"the lift frame still moves", touch(Phase::End, 80), 5.6f},
        {"no finger", Touch(false, 10, Phase::NoTouch), 5.6f},
        {"a record without a finger is ignored whatever its phase", Touch(false, 0, Phase::Move), 5.6f},
    };
    for (const Step& s : steps) {
        steer(s.touch);
        EXPECT_NEAR(position().x, s.x, 1e-5f) << s.what;
    }
}

TEST_F(PlayerInput, BeginAndLiftWithoutMovingDoesNotMove) {
    platform(0, 20);
    init({1.25f, 0, 5});
    // After an earlier drag ended at 10 %.
    steer(touch(Phase::Begin, 10));
    steer(touch(Phase::End, 10));
    // Measured from the old 10 percent, a finger at 73 would move the character by 63 * 0.14 =
    // 8.82 units.
    steer(touch(Phase::Begin, 73));
    steer(touch(Phase::End, 73));
    EXPECT_EQ(position(), glm::vec3(1.25f, 0, 5));
}

TEST_F(PlayerInput, PlatformEdgeHoldsTheCharacterBridgeAndAirDoNot) {
    platform(0, 20);            // x -3 .. 3
    surface(3, -1, 1, 30, 40);  // a bridge
    init({0, 0, 5});
    struct Case {
        const char* what;
        float startX, z;
        bool grounded;
        PlatformType type;
        float dx, expectedX;
    };
    // From 2.8, a drag of 0.3 reaches 3.1 and is set back to the edge at 3, but one of 0.4 reaches
    // 3.2 and is dropped whole, leaving 2.8. The same 0.4 in the air goes through to 3.2.
    const Case cases[] = {
        {"inside the platform", 2.8f, 5, true, PlatformType::Platform, -0.5f, 2.3f},
        {"0.05 past the edge is pulled back to it", 2.8f, 5, true, PlatformType::Platform, 0.25f, 3.0f},
        {"0.1 past the edge is pulled back to it", 2.8f, 5, true, PlatformType::Platform, 0.3f, 3.0f},
        {"0.2 past the edge is ignored", 2.8f, 5, true, PlatformType::Platform, 0.4f, 2.8f},
        {"the left edge as well", -2.8f, 5, true, PlatformType::Platform, -0.3f, -3.0f},
        {"far off the left edge", -2.8f, 5, true, PlatformType::Platform, -1.0f, -2.8f},
        {"on a bridge nothing holds it back", 0.8f, 35, true, PlatformType::Bridge, 0.6f, 1.4f},
        {"in the air over the platform neither", 2.8f, 5, false, PlatformType::Platform, 0.4f, 3.2f},
    };
    for (const Case& c : cases) {
        playerNode->setPosition({c.startX, 0, c.z});
        record().isGrounded = c.grounded;
        record().platformType = c.type;
        // The previous case left the finger somewhere else, so a new Begin at 50 makes the next
        // move worth exactly dx.
        steer(touch(Phase::Begin, 50));
        steer(touch(Phase::Move, percentFor(c.dx)));
        EXPECT_NEAR(position().x, c.expectedX, 1e-5f) << c.what;
        EXPECT_EQ(position().y, 0.0f) << c.what;
        EXPECT_EQ(position().z, c.z) << c.what;
    }
}

TEST_F(PlayerInput, TheIgnoredPartOfADragIsLost) {
    platform(0, 20);
    init({2.8f, 0, 5});
    steer(touch(Phase::Begin, 50));
    steer(touch(Phase::Move, percentFor(0.4f)));  // too far off: ignored
    EXPECT_NEAR(position().x, 2.8f, 1e-6f);
    // The dropped move still took the finger along as the reference. Otherwise going back to 50
    // would be no change and x would stay at 2.8.
    steer(touch(Phase::Move, 50));  // back by 0.4 from where the finger is now
    EXPECT_NEAR(position().x, 2.4f, 1e-5f);
}
