/*
 * Checks the animator as a recorder of triggers and a clock for its current state. One test builds
 * it from scene JSON and addresses its parameters by name and by hash; the other steps a live
 * scene to see when the state's time starts, restarts and waits. The fixture resets the global log
 * and time first, so the counted log lines belong to the running test.
 */
#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/NameHash.h"
#include "engine/core/Time.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/scene/Scene.h"

#include "support/StepScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

void frame(Scene& s) {
    stepScene(s);
}

// Runs a test's own code at this component's place in the update order.
struct Caller : Behaviour {
    std::function<void()> onUpdate;
    void update() override {
        if (onUpdate) onUpdate();
    }
};

size_t countLines(const std::string& part) {
    const auto& lines = Log::lines();
    return static_cast<size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clearForTests();
        Time::reset();
        registerEngineTypes(types);
    }
    // Declared first because the library's initialiser uses it.
    TypeRegistry types;
    // The folder isn't meant to exist; content comes from the texts a test adds.
    ContentLibrary library{"/nonexistent", types};
};

}  // namespace

TEST_F(AnimatorTest, TriggersByNameAndHashAreRecordedInOrder) {
    library.addSceneText("S", R"({"nodes": [
        {"name": "Hero", "components": [{"type": "Animator", "parameters": ["run", "fall", "Open"]}]}]})");
    Scene scene("S");
    Instantiator::buildScene(library, library.sceneDef("S"), scene);
    auto* animator = scene.find("Hero")->getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->parameterNames(), (std::vector<std::string>{"run", "fall", "Open"}));
    EXPECT_EQ(animator->currentState(), "");

    animator->setTrigger("run");
    animator->setTrigger(nameHash("fall"));
    animator->setTrigger("dance");            // not declared: declared by its first use
    animator->setTrigger(nameHash("dance"));  // and now known by hash too
    animator->setTrigger(nameHash("jump"));   // unknown hash: ignored, logged once
    animator->setBool(nameHash("jump"), true);
    // Resetting changes neither the history nor the current state, as the next checks show.
    animator->resetTrigger("run");
    EXPECT_EQ(animator->triggerHistory(), (std::vector<std::string>{"run", "fall", "dance", "dance"}));
    EXPECT_EQ(animator->currentState(), "dance");
    EXPECT_EQ(animator->currentStateHash(), nameHash("dance"));
    EXPECT_FALSE(animator->hasParameter(nameHash("jump")));
    // Two calls used the unknown hash, yet only one line holds it.
    EXPECT_EQ(countLines(std::to_string(nameHash("jump"))), 1u);

    animator->setBool(nameHash("Open"), true);
    animator->setBool("open", true);  // names are case-sensitive: a new one
    EXPECT_TRUE(animator->getBool("Open"));
    EXPECT_TRUE(animator->getBool(nameHash("open")));
    animator->setBool("Open", false);
    EXPECT_FALSE(animator->getBool(nameHash("Open")));
    EXPECT_FALSE(animator->getBool("missing"));
    EXPECT_EQ(animator->triggerCount(), 4u) << "bools are not triggers";

    // The history keeps the latest triggers; the count goes on.
    for (size_t i = 0; i < Animator::HISTORY_KEPT; ++i) animator->setTrigger(i % 2 ? "run" : "fall");
    // The loop alternates fall and run, so the kept window starts with fall and ends with run
    // because HISTORY_KEPT is even. The four earlier triggers have dropped out.
    const auto history = animator->triggerHistory();
    EXPECT_EQ(history.size(), Animator::HISTORY_KEPT);
    EXPECT_EQ(history.front(), "fall");
    EXPECT_EQ(history.back(), "run");
    EXPECT_EQ(animator->triggerCount(), 4u + Animator::HISTORY_KEPT);
    EXPECT_EQ(animator->currentState(), "run");
}

TEST_F(AnimatorTest, StateTimeCountsStepsAfterTheTriggerWhateverTheUpdateOrder) {
    Scene scene("t");
    Node* n = scene.createNode("n");
    auto* early = n->addComponent<Caller>();  // updates before the animators
    auto* first = n->addComponent<Animator>();
    auto* second = n->addComponent<Animator>();
    auto* late = n->addComponent<Caller>();  // updates after them
    frame(scene);
    // The first animator gets its trigger before its own update in this frame, the second one
    // after it. Both must read 0 at the end, or the same trigger would give times one step apart.
    early->onUpdate = [&] { first->setTrigger("pop"); };
    late->onUpdate = [&] { second->setTrigger("pop"); };
    frame(scene);
    // Left in place, the callers would restart the state in each frame.
    early->onUpdate = nullptr;
    late->onUpdate = nullptr;
    EXPECT_EQ(first->stateTime(), 0.0f);
    EXPECT_EQ(second->stateTime(), 0.0f);
    for (int i = 0; i < 30; ++i) frame(scene);
    // 30 steps of 1/60 s make 0.5 s.
    EXPECT_NEAR(first->stateTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(second->stateTime(), 0.5f, 1e-5f);

    // A trigger set again restarts the state; an inactive node's state waits.
    second->setTrigger("pop");
    // Ten frames pass while the node is inactive and the time stays at 0; the first active step
    // then adds 1/60.
    n->setActive(false);
    for (int i = 0; i < 10; ++i) frame(scene);
    EXPECT_EQ(second->stateTime(), 0.0f);
    n->setActive(true);
    frame(scene);
    EXPECT_NEAR(second->stateTime(), 1.0f / 60, 1e-6f);
    // Waking the node adds no trigger of its own: the two entries are the two calls above.
    EXPECT_EQ(second->triggerHistory(), (std::vector<std::string>{"pop", "pop"}));
}
