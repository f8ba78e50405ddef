/*
 * Plays a scenario, presses and moves one finger, and prints the touches, position, state and log;
 * its only check is that the session started.
 */
#include "scenarios/ScenarioSession.h"
#include <cstdio>
using scenarios::ScenarioSession;
TEST(TmpDebug, Steer) {
    ScenarioSession run("ScenarioFlatRun");
    ASSERT_TRUE(run.started());
    run.play();
    std::printf("after play: touches %d x %.3f\n", Engine::Input::touchCount(), run.position().x);
    ScenarioSession::fingerDown(ScenarioSession::px(50.0f));
    run.step();
    std::printf("down: touches %d", Engine::Input::touchCount());
    for (int i = 0; i < Engine::Input::touchCount(); ++i) { auto t = Engine::Input::getTouch(i); std::printf(" [id %d x %.1f phase %d]", t.fingerId, t.position.x, (int)t.phase); }
    std::printf("\n");
    // Moves the finger by 50/14, about 3.57, from 50 to 53.57 in the units px takes.
    ScenarioSession::fingerMove(ScenarioSession::px(50.0f + 50.0f / 14.0f));
    run.step(40);
    std::printf("x %.3f state %d\n", run.position().x, (int)run.state());
    for (auto& l : Engine::Log::lines()) if (l.find("safe area") == std::string::npos) std::printf("log: %s\n", l.c_str());
}
