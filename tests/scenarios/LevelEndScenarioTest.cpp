// How a level ends, through whole frames of the real game: the multiplier
// bands of the run-out, the sideways bounds steered by touch, and failure
// reports arriving together.

#include "scenarios/ScenarioSession.h"

#include "engine/platform/CountingHapticDevice.h"
#include "engine/platform/JsonlAnalyticsService.h"

using scenarios::ScenarioSession;
using Skyling::Model::LevelState;

namespace {

const std::string FAILED_COMMAND = "Executing command: Skyling.Commands.LevelFailedCommand";
const std::string COMPLETED_COMMAND = "Executing command: Skyling.Commands.LevelCompletedCommand";

// Puts the character at z on the path; the physics step of the next frame sees it there.
void placeAt(ScenarioSession& run, float x, float z) {
    const glm::vec3 p = run.position();
    run.character().setPlayerPosition({x, p.y, z});
}

}  // namespace

TEST(LevelEndScenario, MultiplierBandsOfALevelEndAtZHundred) {
    struct Case {
        float z;
        int multiplier;
    };
    const Case cases[] = {{86.0f, 1},   {86.5f, 2},   {88.0f, 2},  {88.1f, 3},
                          {112.0f, 14}, {112.1f, 20}, {500.0f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "touching the run-out at z " << c.z);
        ScenarioSession run("ScenarioLevelEnd");
        ASSERT_TRUE(run.started());
        run.play();
        run.step(5);
        ASSERT_EQ(run.state(), LevelState::LevelPlaying);

        // Between two frames: the contact comes with the next physics step, at exactly this z.
        placeAt(run, 0.0f, c.z);
        run.step();
        EXPECT_EQ(run.state(), LevelState::LevelCompleted);
        EXPECT_EQ(run.player().levelEndMultiplier, c.multiplier);
        EXPECT_EQ(ScenarioSession::logCount(COMPLETED_COMMAND), 1);
    }
}

TEST(LevelEndScenario, SecondContactWithTheLevelEndChangesNothing) {
    ScenarioSession run("ScenarioLevelEnd");
    ASSERT_TRUE(run.started());
    run.play();
    run.step(5);
    placeAt(run, 0.0f, 90.0f);
    run.step(3);
    ASSERT_EQ(run.state(), LevelState::LevelCompleted);
    ASSERT_EQ(run.player().levelEndMultiplier, 3);

    placeAt(run, 0.0f, 50.0f);  // out of the trigger, then back in, farther on
    run.step(3);
    placeAt(run, 0.0f, 130.0f);
    run.step(3);
    EXPECT_EQ(run.player().levelEndMultiplier, 3);
    EXPECT_EQ(ScenarioSession::logCount(COMPLETED_COMMAND), 1);
}

// On a wide bridge nothing holds the character back sideways; a drag of half
// the screen moves it exactly 7 units. The bounds are 7.0 right and -6.0 left.
TEST(BoundsScenario, SteeredToTheBoundsByTouch) {
    struct Case {
        float startX;
        float dragToPercent;  // from the middle of the screen
        float endX;
    };
    const Case sides[] = {{0.0f, 100.0f, 7.0f}, {1.0f, 0.0f, -6.0f}};
    for (const Case& side : sides) {
        SCOPED_TRACE(testing::Message() << "bound " << side.endX);
        ScenarioSession run("ScenarioWideBridge");
        ASSERT_TRUE(run.started());
        placeAt(run, side.startX, 0.0f);
        run.play();
        run.step(3);
        ASSERT_EQ(run.player().platformType, Skyling::Model::PlatformType::Bridge);

        ScenarioSession::fingerDown(ScenarioSession::px(50.0f));
        run.step();
        ScenarioSession::fingerMove(ScenarioSession::px(side.dragToPercent));
        run.step();
        EXPECT_EQ(run.position().x, side.endX) << "exactly on the bound";
        run.step(20);  // the finger rests there
        EXPECT_EQ(run.position().x, side.endX);
        EXPECT_EQ(run.state(), LevelState::LevelPlaying) << "on the bound is inside";
        EXPECT_EQ(ScenarioSession::logCount("LEVEL FAILED"), 0);

        // A hundredth of a unit further: a drag of 1/14 % of the screen width.
        const float outward = side.endX > 0 ? 1.0f : -1.0f;
        ScenarioSession::fingerMove(ScenarioSession::px(side.dragToPercent + outward * 100.0f / 1400.0f));
        run.step();
        EXPECT_NEAR(run.position().x, side.endX + outward * 0.01f, 1e-4f);
        EXPECT_EQ(run.state(), LevelState::LevelFailed);
        EXPECT_EQ(ScenarioSession::logCount("LEVEL FAILED"), 1);

        // Out of bounds after the failure: no further report, however far it drifts.
        ScenarioSession::fingerMove(ScenarioSession::px(side.dragToPercent + outward * 20.0f));
        run.step(10);
        ScenarioSession::fingerUp(ScenarioSession::px(side.dragToPercent + outward * 20.0f));
        run.step(2);
        EXPECT_EQ(ScenarioSession::logCount("LEVEL FAILED"), 1);
        EXPECT_EQ(ScenarioSession::logCount(FAILED_COMMAND), 1);
    }
}

// A wall block standing in a kill volume: both are entered in the same
// physics step, so two failure reports arrive in one frame.
TEST(FailureScenario, TwoReportsInOneFrameStartOneSequence) {
    ScenarioSession run("ScenarioTwoWalls");
    ASSERT_TRUE(run.started());
    run.play();
    int frames = 0;
    while (run.state() == LevelState::LevelPlaying && frames < 120) {
        run.step();
        ++frames;
    }
    ASSERT_EQ(run.state(), LevelState::LevelFailed) << "the character never reached the wall";
    EXPECT_EQ(ScenarioSession::logCount("LEVEL FAILED"), 2) << "both reports are logged";
    EXPECT_EQ(ScenarioSession::logCount(FAILED_COMMAND), 1);
    EXPECT_EQ(ScenarioSession::logCount("Level Failed!"), 1);

    run.step(90);  // the sequence runs on: balloons fly away, the view waits
    EXPECT_EQ(ScenarioSession::logCount("LEVEL FAILED"), 2);
    EXPECT_EQ(ScenarioSession::logCount(FAILED_COMMAND), 1);
    EXPECT_EQ(run.session().haptics().mediumCount(), 1u);
    int failedEvents = 0;
    for (const auto& event : run.session().analytics().events())
        if (event.name == "Level Failed") ++failedEvents;
    EXPECT_EQ(failedEvents, 1);
    EXPECT_EQ(run.player().collectedBalloons, 0) << "the four balloons have flown away, once each";
}

// A level ends once: lost in the air over the run-out, the character still
// falls onto the level end; finished, it may still drift out of the bounds.
TEST(LevelEndScenario, AnEndedLevelTakesNoOtherEnd) {
    {
        ScenarioSession run("ScenarioLevelEnd");
        ASSERT_TRUE(run.started());
        run.play();
        run.step(5);
        placeAt(run, 7.5f, 60.0f);  // off the right side, before the trigger
        run.step();
        ASSERT_EQ(run.state(), LevelState::LevelFailed);
        placeAt(run, 7.5f, 90.0f);  // the trigger reaches x 8
        run.step(3);
        EXPECT_EQ(run.state(), LevelState::LevelFailed);
        EXPECT_EQ(ScenarioSession::logCount(COMPLETED_COMMAND), 0);
        EXPECT_EQ(ScenarioSession::logCount("Level Completed!"), 0);
    }
    {
        ScenarioSession done("ScenarioLevelEnd");
        ASSERT_TRUE(done.started());
        done.play();
        done.step(5);
        placeAt(done, 0.0f, 90.0f);
        done.step();
        ASSERT_EQ(done.state(), LevelState::LevelCompleted);
        placeAt(done, 7.5f, 95.0f);
        done.step(3);
        EXPECT_EQ(done.state(), LevelState::LevelCompleted);
        EXPECT_EQ(ScenarioSession::logCount(FAILED_COMMAND), 0);
    }
}
