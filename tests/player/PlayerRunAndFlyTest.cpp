/*
 * Checks the two steps that move the character by themselves, running forward and falling, and the
 * reactions to leaving the track or ending the level. Run tests go through whole frames, because
 * run and fall hand over to each other through isGrounded in the record. Most fall tests call the
 * fall step directly to see the speed without the run. Where no mesh is laid out, the first frame
 * of play takes the character off the ground, and several tests rely on that.
 */
#include "tests/player/PlayerSceneFixture.h"

#include <cmath>

namespace {

using Strings = std::vector<std::string>;
// The expected speeds and distances below are worked out for steps of a sixtieth of a second.
constexpr float DT = 1.0f / 60.0f;

// Three names for one fixture, so the tests are grouped and can be filtered by subject.
class PlayerRun : public PlayerSceneFixture {};
class PlayerFly : public PlayerSceneFixture {};
class PlayerBounds : public PlayerSceneFixture {};

}  // namespace

TEST_F(PlayerRun, RunsFifteenHundredthsOfAUnitPerFrameOnAPlatform) {
    platform(0, 100);
    init({0.5f, 0, 0});
    model.levelState = LevelState::LevelPlaying;
    frame();
    EXPECT_NEAR(position().z, 0.15f, 1e-6f);
    // Starts at 1 because one frame has already run. The tolerance is wider than above since
    // rounding adds up over sixty additions.
    for (int i = 1; i < 60; ++i) frame();
    EXPECT_NEAR(position().z, 9.0f, 1e-4f) << "one second at 9 units per second";
    EXPECT_EQ(position().x, 0.5f);
    EXPECT_EQ(position().y, 0.0f);
    EXPECT_TRUE(record().isGrounded);
    EXPECT_EQ(record().platformType, PlatformType::Platform);
    EXPECT_EQ(animator().triggerCount(), 0u) << "nothing changes while it stays on the ground";
}

TEST_F(PlayerRun, PlatformsKeepTheHeightOnlyTheBridgeMaskSnapsToTheMesh) {
    // Three lanes 0.1 above the character, far enough apart to be sampled alone.
    surface(0, -3.0f, -2.0f, 0, 50, 0.1f);
    // The arguments are the area, the x range, the z range and the height.
    surface(1, -0.5f, 0.5f, 0, 50, 0.1f);  // another area is no bridge
    surface(3, 2.0f, 3.0f, 0, 50, 0.1f);
    init({0, 0, 0});
    model.levelState = LevelState::LevelPlaying;
    struct Case {
        const char* what;
        float x;
        PlatformType type;
        float y;
    };
    const Case cases[] = {
        {"platform area: the height is not corrected", -2.5f, PlatformType::Platform, 0.0f},
        {"area 1 counts as platform", 0.0f, PlatformType::Platform, 0.0f},
        {"bridge area: follows the bridge", 2.5f, PlatformType::Bridge, 0.1f},
    };
    for (const Case& c : cases) {
        // Position and record are put back by hand, because the case before may have left another
        // height or platform type behind.
        playerNode->setPosition({c.x, 0, 10});
        record().isGrounded = true;
        record().platformType = PlatformType::Platform;
        frame();
        EXPECT_EQ(record().platformType, c.type) << c.what;
        EXPECT_NEAR(position().y, c.y, 1e-6f) << c.what;
        EXPECT_NEAR(position().z, 10.15f, 1e-5f) << c.what;
        EXPECT_EQ(position().x, c.x) << c.what;
        EXPECT_TRUE(record().isGrounded) << c.what;
    }
}

TEST_F(PlayerRun, WalksOffAPlatformFallsAndLandsOnTheNext) {
    platform(0, 10);
    platform(10.6f, 40, -0.3f);
    init({0, 0, 9.0f});
    model.levelState = LevelState::LevelPlaying;
    auto* dust = player->dustParticleSystem;
    auto* flyEffect = player->flyParticleSystem;

    // Counts through both loops, so the z checks cover the whole way and the limit of 120 below is
    // a total. The limits end a loop that would otherwise hang if the character did not fall or
    // land; the ASSERT after it then reports which.
    int frames = 0;
    while (record().isGrounded && frames < 60) {
        frame();
        ++frames;
    }
    ASSERT_FALSE(record().isGrounded);
    EXPECT_NEAR(position().z, 9.0f + 0.15f * float(frames), 1e-4f) << "still running forward";
    // The frame that loses the ground already runs the fall step: speed 7 / 60 = 0.117, and a drop
    // of 7 / 3600 = 0.0019.
    EXPECT_NEAR(fly().currentSpeed, DT * 7.0f, 1e-6f) << "falls from rest in that frame";
    EXPECT_NEAR(position().y, -DT * DT * 7.0f, 1e-6f);
    EXPECT_EQ(animator().triggerHistory(), Strings{"fall"});
    EXPECT_TRUE(flyEffect->isPlaying());
    EXPECT_FALSE(dust->isPlaying());

    while (!record().isGrounded && frames < 120) {
        frame();
        ++frames;
    }
    ASSERT_TRUE(record().isGrounded);
    EXPECT_NEAR(position().y, -0.3f, 1e-6f) << "snapped onto the lower platform";
    EXPECT_NEAR(position().z, 9.0f + 0.15f * float(frames), 1e-4f);
    EXPECT_EQ(fly().currentSpeed, 0.0f);
    EXPECT_EQ(animator().triggerHistory(), (Strings{"fall", "run"}));
    EXPECT_TRUE(dust->isPlaying());
    EXPECT_FALSE(flyEffect->isPlaying());

    // One more frame shows that landing happens once and does not fire its trigger again.
    frame();
    EXPECT_NEAR(position().y, -0.3f, 1e-6f);
    EXPECT_EQ(animator().triggerCount(), 2u);
}

TEST_F(PlayerRun, StandsStillBeforePlayAndAfterCompletion) {
    init({0, 3, 5});  // no mesh at all: only the run step would notice
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(position(), glm::vec3(0, 3, 5)) << "before play it is grounded and stands";
    EXPECT_EQ(animator().triggerCount(), 0u);
    EXPECT_FALSE(player->flyParticleSystem->isPlaying());

    model.levelState = LevelState::LevelPlaying;
    frame();
    ASSERT_FALSE(record().isGrounded);
    // The character is off the ground at this point, so a fall step that still ran would lower it.
    model.levelState = LevelState::LevelCompleted;
    const glm::vec3 held = position();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(position(), held) << "after completion neither step runs";
}

TEST_F(PlayerFly, TopFallSpeedByBalloonCount) {
    init({0, 100, 0});
    struct Case {
        int balloons;
        float maxSpeed;
    };
    // The cap falls in a straight line from 12 at no balloons to 3.7 at 30, about 0.277 for each.
    // Ten balloons give 12 - 2.767 = 9.233. Past 30 it stays at 3.7, but a negative count is not
    // limited and raises it above 12.
    const Case cases[] = {{0, 12.0f},       {4, 10.893333f},  {10, 9.2333336f}, {20, 6.4666667f},
                          {29, 3.9766665f}, {30, 3.6999998f}, {40, 3.6999998f}, {-2, 12.553333f}};
    for (const Case& c : cases) {
        record().isGrounded = false;
        record().collectedBalloons = c.balloons;
        fly().currentSpeed = 0.0f;
        // At 7 / 60 more per step even the highest cap is reached after about 108 steps, so 300
        // leave room to spare.
        for (int i = 0; i < 300; ++i) fly().updatePlayerFly();
        EXPECT_FLOAT_EQ(fly().maxSpeed, c.maxSpeed) << c.balloons << " balloons";
        EXPECT_EQ(fly().currentSpeed, fly().maxSpeed) << c.balloons << " balloons";
    }
}

TEST_F(PlayerFly, AcceleratesFromRestAndFollowsTheCapAtOnce) {
    init({0, 100, 0});
    record().isGrounded = false;
    record().collectedBalloons = 0;
    fly().updatePlayerFly();
    EXPECT_NEAR(fly().currentSpeed, 7.0f * DT, 1e-6f);
    // The speed is raised first and the new speed moves the character; with the old speed of 0 it
    // would still be at 100.
    EXPECT_NEAR(position().y, 100.0f - 7.0f * DT * DT, 1e-4f);
    fly().updatePlayerFly();
    EXPECT_NEAR(fly().currentSpeed, 2 * 7.0f * DT, 1e-6f);

    // Reaching 12 takes 103 steps from rest, so the speed sits exactly at the cap when the
    // balloons are added.
    for (int i = 0; i < 200; ++i) fly().updatePlayerFly();
    ASSERT_EQ(fly().currentSpeed, 12.0f);
    const float y = position().y;
    record().collectedBalloons = 30;  // picked up in the air
    fly().updatePlayerFly();
    EXPECT_FLOAT_EQ(fly().currentSpeed, 3.6999998f) << "straight down to the new cap";
    // The lower speed applies to the same step: 3.7 / 60 = 0.062 down, not the 0.2 that 12 would
    // give.
    EXPECT_NEAR(position().y, y - DT * fly().currentSpeed, 1e-4f);

    record().collectedBalloons = 4;  // lost some: the cap rises, the speed grows again
    fly().updatePlayerFly();
    EXPECT_NEAR(fly().currentSpeed, 3.6999998f + 7.0f * DT, 1e-5f);
}

TEST_F(PlayerFly, GroundedMeansNoFallSpeed) {
    init({0, 1, 0});
    // A leftover speed of 5 would take 0.083 off the height if the step still moved a grounded
    // character.
    fly().currentSpeed = 5.0f;
    record().isGrounded = true;
    fly().updatePlayerFly();
    EXPECT_EQ(fly().currentSpeed, 0.0f);
    EXPECT_EQ(position().y, 1.0f);
}

TEST_F(PlayerBounds, SidewaysBoundsAreTestedOnlyWhilePlaying) {
    init({0, 10, 0});  // no mesh: nothing pulls the character back
    struct Case {
        float x;
        LevelState state;
        bool fails;
    };
    // The limits themselves, 7 on the right and -6 on the left, are still inside; a failure needs
    // x to go past them. The range is not symmetric about 0.
    const Case cases[] = {
        {7.0f, LevelState::LevelPlaying, false},    {-6.0f, LevelState::LevelPlaying, false},
        {7.01f, LevelState::LevelPlaying, true},    {-6.01f, LevelState::LevelPlaying, true},
        {6.99f, LevelState::LevelPlaying, false},   {-5.0f, LevelState::LevelPlaying, false},
        {7.01f, LevelState::LevelLoaded, false},    {-6.01f, LevelState::LevelFailed, false},
        {7.01f, LevelState::LevelCompleted, false},
    };
    for (const Case& c : cases) {
        callback.calls.clear();
        model.levelState = c.state;
        playerNode->setPosition({c.x, 10, 0});
        frame();
        EXPECT_EQ(callback.calls, c.fails ? Strings{"levelFailed"} : Strings{})
            << "x " << c.x << " in " << toString(c.state);
    }
}

TEST_F(PlayerBounds, AfterAFailureInTheAirTheCharacterFallsOnUnreported) {
    init({6.9f, 10, 0});
    model.levelState = LevelState::LevelPlaying;
    frame();  // no mesh: off the ground
    ASSERT_FALSE(record().isGrounded);
    for (int i = 0; i < 30; ++i) frame();
    // After 31 falling frames the speed is about 3.6, so the reset to 0 below has something to
    // show.
    ASSERT_GT(fly().currentSpeed, 3.0f);

    model.levelState = LevelState::LevelFailed;
    player->onLevelFailed();
    EXPECT_EQ(fly().currentSpeed, 0.0f) << "the failure stops the fall speed";
    EXPECT_EQ(animator().triggerHistory(), (Strings{"fall", "deadAir"}));
    EXPECT_FALSE(player->flyParticleSystem->isPlaying());

    // x 8 lies beyond the limit of 7, so a bounds test that still ran would report a second
    // failure.
    playerNode->setPosition({8.0f, 10, 5});
    frame();
    EXPECT_NEAR(fly().currentSpeed, 7.0f * DT, 1e-6f) << "falls on from rest";
    for (int i = 0; i < 30; ++i) frame();
    // Falling from rest for 31 frames covers about 0.96, which puts the character near 9.04.
    EXPECT_LT(position().y, 9.5f);
    EXPECT_EQ(position().x, 8.0f);
    EXPECT_EQ(position().z, 5.0f) << "the run step no longer runs";
    EXPECT_TRUE(callback.calls.empty());
}

TEST_F(PlayerBounds, LevelEndReactions) {
    platform(0, 50);
    init({0, 0, 5});
    player->onLevelStart();
    // Started by hand, because on the ground it would not be playing and the stop could not be
    // seen.
    player->flyParticleSystem->play();
    player->onLevelCompleted();
    EXPECT_FALSE(player->flyParticleSystem->isPlaying());
    // The same call picks its trigger by the ground state: deadGround here, deadAir when the
    // character is falling.
    player->onLevelFailed();  // grounded
    EXPECT_EQ(animator().triggerHistory(), (Strings{"run", "dance", "deadGround"}));
}
