/*
 * Pins down when a scene calls its behaviours and when nodes, delayed actions and activation
 * changes take effect. Probe behaviours append to one global call log, which the fixture clears
 * together with the clock before each test. Tests then step whole frames and compare the log, weak
 * references or counters. The last test also measures that repeated activation changes allocate
 * nothing.
 */
#include "engine/core/Time.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

#include "support/AllocationCounter.h"
#include "support/StepScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Shared by all probes, so it shows the order of calls across nodes as well as within one.
std::vector<std::string> g_calls;

struct Probe : Behaviour {
    // Read at the moment of each call, so a tag set before awake already shows in the awake entry.
    std::string tag = "p";
    void awake() override { g_calls.push_back(tag + ".awake"); }
    void start() override { g_calls.push_back(tag + ".start"); }
    void update() override { g_calls.push_back(tag + ".update"); }
    void onDestroy() override { g_calls.push_back(tag + ".destroy"); }
};

// Shows or hides another node as it is shown or hidden itself.
struct Follower : Behaviour {
    // Not owned, and may be null; it is assigned after the component has been added.
    Node* other = nullptr;
    int enables = 0;
    void onEnable() override {
        ++enables;
        // Changes another node while the scene is still walking the subtree being activated, which
        // makes this a nested change.
        if (other) other->setActive(true);
    }
    void onDisable() override {
        if (other) other->setActive(false);
    }
};

void frame(Scene& s) {
    stepScene(s);
}

class SceneLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        Time::reset();
        g_calls.clear();
    }
};

}  // namespace

TEST_F(SceneLifecycle, OrderOfCallsAndDestroyAtFrameEnd) {
    Scene scene("t");
    Node* n = scene.createNode("n");
    auto* p = n->addComponent<Probe>();
    // Weak references let the test ask whether the objects are gone without touching the raw
    // pointers, which dangle after the frame.
    WeakRef<Probe> weak(p);
    WeakRef<Node> weakNode(n);
    frame(scene);
    frame(scene);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.awake", "p.start", "p.update", "p.update"}));

    g_calls.clear();
    scene.destroy(n);
    EXPECT_TRUE(weak) << "destroy only marks: the object stays until the frame ends";
    frame(scene);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"p.destroy"}))
        << "a destroyed node's behaviours get no update";
    EXPECT_FALSE(weak);
    EXPECT_FALSE(weakNode);
    EXPECT_EQ(scene.findObjectOfType<Probe>(), nullptr);
}

TEST_F(SceneLifecycle, AwakeWaitsForBuildAndActivation) {
    Scene scene("t");
    scene.beginBuild();
    Node* n = scene.createNode("n");
    auto* p = n->addComponent<Probe>();
    p->tag = "built";  // a field set after creation, before awake
    EXPECT_TRUE(g_calls.empty());
    scene.endBuild();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"built.awake"}));

    Node* hidden = scene.createNode("hidden");
    hidden->setActive(false);
    // The node is already inactive when the probe is added, so awake waits, even across a frame,
    // until the node is shown.
    hidden->addComponent<Probe>()->tag = "h";
    frame(scene);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "h.awake"), 0);
    hidden->setActive(true);
    frame(scene);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "h.awake"), 1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "h.start"), 1);
}

TEST_F(SceneLifecycle, DelayedActionsEndWithHostDeactivationOrScene) {
    Scene scene("t");
    Node* a = scene.createNode("a");
    Node* b = scene.createNode("b");
    Node* c = scene.createNode("c");
    auto* pa = a->addComponent<Probe>();
    auto* pb = b->addComponent<Probe>();
    auto* pc = c->addComponent<Probe>();
    int ran = 0;
    std::vector<double> times;
    // Added in the opposite order to their due times: times[0] must come from the 0.05 s action,
    // which shows that the delay decides and not the order of the calls.
    pa->after(0.1, [&] { times.push_back(Time::time()); });
    pa->after(0.05, [&] { times.push_back(Time::time()); });
    pb->after(0.1, [&] { ++ran; });
    pc->after(0.1, [&] { ++ran; });
    b->setActive(false);  // deactivation ends b's action, even if b comes back
    b->setActive(true);
    scene.destroy(c);
    // Twelve frames are 0.2 s, twice the longest delay, so an action that had survived would have
    // run by the end.
    for (int i = 0; i < 12; ++i) frame(scene);
    EXPECT_EQ(ran, 0);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 3.0 / 60, 1e-9);  // first frame at or after 0.05 s
    EXPECT_NEAR(times[1], 6.0 / 60, 1e-9);

    pa->after(1.0, [&] { ++ran; });
    EXPECT_EQ(pa->pendingDelayedActions(), 1u);
    // Unloading drops the waiting action without running it, hence a pending count of 0 while ran
    // stays 0.
    scene.unloadAll();
    EXPECT_EQ(scene.delayedActions().pendingCount(), 0u);
    EXPECT_EQ(ran, 0);
}

TEST_F(SceneLifecycle, ActionsAddedByActionsRunWhenDue) {
    Scene scene("t");
    auto* p = scene.createNode("n")->addComponent<Probe>();
    std::vector<int> order;
    p->after(0, [&] {
        order.push_back(1);
        // Added while the actions of this frame are running. With zero delay it is due at once,
        // yet it goes behind the action already waiting, which gives 1, 2, 3 within one frame.
        p->after(0, [&] { order.push_back(3); });
    });
    p->after(0, [&] { order.push_back(2); });
    frame(scene);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// A label shown and hidden every frame: its subtree, and a node switched from
// inside the walk (a nested change), follow it, and nothing is allocated.
TEST_F(SceneLifecycle, ShowingAndHidingNodesReachesNestedChangesAndAllocatesNothing) {
    Scene scene("t");
    Node* label = scene.createNode("label");
    std::vector<Follower*> parts;
    for (const char* name : {"a", "b", "c"})
        parts.push_back(scene.createNode(name, label)->addComponent<Follower>());
    Node* other = scene.createNode("other");
    auto* otherPart = other->addComponent<Follower>();
    // Walked first, while its siblings wait on the walk's stack.
    auto* leader = scene.createNode("leader", label)->addComponent<Follower>();
    leader->other = other;
    frame(scene);
    // One full cycle runs before counting starts, so the measurement covers repeated changes and
    // not the first one.
    label->setActive(false);
    // This node is not under the label, so it can be hidden only through the leader's onDisable.
    EXPECT_FALSE(other->activeSelf()) << "the nested change ran";
    label->setActive(true);
    EXPECT_TRUE(other->activeSelf());
    // Baselines are taken before counting begins, because filling this vector allocates.
    std::vector<int> before;
    for (Follower* f : parts) before.push_back(f->enables);
    const int otherBefore = otherPart->enables;

    AllocationCounter::start();
    for (int i = 0; i < 100; ++i) {
        label->setActive(false);
        label->setActive(true);
    }
    // Counting stops before the checks, whose own allocations would otherwise be included.
    AllocationCounter::stop();
    EXPECT_EQ(AllocationCounter::count(), 0u) << AllocationCounter::keptStacks();
    for (size_t i = 0; i < parts.size(); ++i)
        EXPECT_EQ(parts[i]->enables, before[i] + 100) << "the walk went on past the nested change";
    // One enable per cycle: the nested change must neither be lost nor applied twice.
    EXPECT_EQ(otherPart->enables, otherBefore + 100);
}
