/*
 * Drives scene and template JSON through parsing, instantiation and the runtime's scene changes,
 * and checks both what is built and how bad content is refused. The components below are the
 * subjects: one carries fields of many kinds, one asks for the next scene, one leaves objects
 * behind. Tests add texts to a library, which reports a broken template when its definition is
 * asked for; the instantiator or the runtime builds nodes from the definitions. A refusal arrives
 * as an error with file, path and problem, or as a log line when the load was requested for the
 * end of a frame.
 */
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/world/NavMeshSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Engine;

namespace {

struct Lane {
    bool left = false, right = false;
};

// Has a member for each kind of field the tests set from JSON: plain values, a template, a node, a
// component and two lists.
struct Thing : Behaviour {
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    glm::vec3 offset{0};
    Color32 colour{};
    TemplateRef spawnTemplate;
    Node* target = nullptr;
    Thing* other = nullptr;
    std::vector<int> numbers;
    std::vector<Lane> lanes;
    bool awokeWithFields = false;

    // The names given here are the JSON keys the component accepts; a key outside them, such as
    // "cuont", is an error.
    void describe(Fields& f) override {
        f.field("count", count);
        f.field("speed", speed);
        f.field("on", on);
        f.field("label", label);
        f.field("offset", offset);
        f.field("colour", colour);
        f.field("spawnTemplate", spawnTemplate);
        f.field("target", target);
        // The JSON holds a node path here, and the component of this type on that node is stored:
        // "Body" gives the Thing on Body.
        f.component("other", other);
        f.list("numbers", numbers);
        // The callback describes one element, and errors inside it carry the element's index, as
        // in /components/0/lanes/0/left.
        f.structList("lanes", lanes, [](Fields& lf, Lane& l) {
            lf.field("left", l.left);
            lf.field("right", l.right);
        });
    }
    // Stays false if awake runs ahead of the fields, since count and label are then still at their
    // defaults.
    void awake() override { awokeWithFields = count != 0 || !label.empty(); }
};

struct Loader : Behaviour {
    std::string next;
    int frames = 0;
    void describe(Fields& f) override { f.field("next", next); }
    void update() override {
        // Asks on the second update, which leaves one full step in which the scene must stay.
        if (++frames == 2 && !next.empty()) Runtime::current()->requestSceneLoad(next);
    }
};

// Keeps objects past its scene's life, as a forgotten subscriber would.
struct Keepsake : Object {};
struct Hoarder : Behaviour {
    // Static, so the objects outlive the component and its scene until a test clears the list.
    static inline std::vector<std::unique_ptr<Keepsake>> kept;
    void awake() override {
        kept.push_back(std::make_unique<Keepsake>());
        kept.push_back(std::make_unique<Keepsake>());
    }
};

class ContentLoading : public ::testing::Test {
protected:
    // A "type" in the JSON must be registered under that name first; "Nope" isn't, and so is
    // refused.
    void SetUp() override {
        types.add<Thing>("Thing");
        types.add<Loader>("Loader");
        types.add<Hoarder>("Hoarder");
    }
    // Must precede the library, whose initialiser uses it.
    TypeRegistry types;
    ContentLibrary library{"/nonexistent", types};
};

}  // namespace

TEST_F(ContentLoading, FieldsReferencesAndOverridesAreSetBeforeAwake) {
    library.addTemplateText("Spawn", R"({"name": "Spawn", "components": [{"type": "Thing", "count": 1}]})");
    // The scene below overrides only part of this: count 3 becomes 7, while speed 1.5 stays.
    library.addTemplateText("Rig", R"({
        "name": "Rig", "layer": 11,
        "components": [{"type": "Thing", "count": 3, "speed": 1.5, "on": true, "label": "hi",
                        "offset": [1, 2, 3], "colour": [10, 20, 30], "spawnTemplate": "Spawn",
                        "target": "Body/Hand", "other": "Body", "numbers": [4, 5],
                        "lanes": [{"left": true}, {"right": true}]}],
        "children": [{"name": "Body", "position": [0, 1, 0], "components": [{"type": "Thing", "label": "body"}],
                      "children": [{"name": "Hand", "rotation": [0, 90, 0]}]}]
    })");
    // An override key is a component type, with a node path in front for a child: "Thing" reaches
    // the root of the instance, "Body/Thing" the component on Body.
    library.addSceneText("S", R"({"nodes": [
        {"template": "Rig", "name": "A", "position": [5, 0, 0], "fields": {"Thing": {"count": 7}, "Body/Thing": {"label": "b2"}}},
        {"name": "Ref", "components": [{"type": "Thing", "target": "A/Body/Hand", "other": "A"}]}
    ]})");
    Scene scene("S");
    Instantiator::buildScene(library, library.sceneDef("S"), scene);
    Node* a = scene.find("A");
    ASSERT_NE(a, nullptr);
    auto* thing = a->getComponent<Thing>();
    EXPECT_EQ(thing->count, 7);
    EXPECT_EQ(thing->speed, 1.5f);
    EXPECT_TRUE(thing->on);
    EXPECT_EQ(thing->label, "hi");
    EXPECT_EQ(thing->offset, glm::vec3(1, 2, 3));
    // The JSON gives three numbers, which leaves the alpha at 255.
    EXPECT_EQ(thing->colour, (Color32{10, 20, 30, 255}));
    EXPECT_EQ(thing->spawnTemplate.name, "Spawn");
    // A path in a template starts at the node that owns the component, so it finds the Hand inside
    // this instance.
    EXPECT_EQ(thing->target, a->find("Body/Hand"));
    EXPECT_EQ(thing->other, a->find("Body")->getComponent<Thing>());
    EXPECT_EQ(thing->other->label, "b2");
    EXPECT_EQ(thing->numbers, (std::vector<int>{4, 5}));
    ASSERT_EQ(thing->lanes.size(), 2u);
    EXPECT_TRUE(thing->lanes[0].left && !thing->lanes[0].right && thing->lanes[1].right);
    EXPECT_TRUE(thing->awokeWithFields);
    EXPECT_EQ(a->layer(), 11);
    // A is at height 0 and Hand adds nothing, so the 1 comes from Body.
    EXPECT_NEAR(a->find("Body/Hand")->position().y, 1.0f, 1e-6f);
    // Ref is a separate root whose path starts at the scene, so it names A first.
    EXPECT_EQ(scene.find("Ref")->getComponent<Thing>()->other, thing);

    // instantiate is given no library, so a current one is set for it; it is cleared again because
    // this library ends with the test.
    ContentLibrary::setCurrent(&library);
    Node* spawned = instantiate(thing->spawnTemplate, a);
    ContentLibrary::setCurrent(nullptr);
    EXPECT_EQ(spawned->parent(), a);
    EXPECT_EQ(spawned->getComponent<Thing>()->count, 1);
}

TEST_F(ContentLoading, ErrorsNameFileJsonPathAndProblem) {
    // The 26 characters before the brackets open the outer object, level 1. The first '[' is level
    // 2 at column 27, so level 201 falls on column 226, the place named in the expected message.
    const std::string nested =
        R"({"name": "x", "children": )" + std::string(300, '[') + std::string(300, ']') + "}";
    struct Case {
        const char* text;
        const char* path;
        const char* problem;
    };
    // The path shows which stage refuses a number. 1e999 doesn't fit a double, so parsing itself
    // fails and only the root is named; 1e300 parses and is refused at its own field.
    const Case cases[] = {
        {R"({"components": [{"type": "Thing", "count": "three"}]})", "/components/0/count",
         "expected an integer"},
        {R"({"components": [{"type": "Thing", "cuont": 3}]})", "/components/0/cuont",
         "unknown field \"cuont\""},
        {R"({"components": [{"type": "Nope"}]})", "/components/0/type", "unknown component type \"Nope\""},
        {R"({"components": [{"type": "Thing", "target": "Missing"}]})", "/components/0/target",
         "no node at path"},
        {R"({"components": [{"type": "Thing", "spawnTemplate": "Nowhere"}]})", "/components/0/spawnTemplate",
         "no template named"},
        {R"({"components": [{"type": "Thing", "lanes": [{"left": 1}]}]})", "/components/0/lanes/0/left",
         "expected true or false"},
        {R"({"components": [{"type": "Thing", "lanes": [{"lef": true}]}]})", "/components/0/lanes/0/lef",
         "unknown field"},
        {R"({"children": [{"position": [1, 2]}]})", "/children/0/position", "expected [x, y, z]"},
        {R"({"components": [{"type": "Thing", "count": 99999999999}]})", "/components/0/count",
         "out of range"},
        {R"({"name": "x", "components": [)", "/", "invalid JSON at line 1"},
        // The readers recurse: nesting this deep is refused before it gets to them.
        {nested.c_str(), "/", "invalid JSON at line 1, column 226: nested deeper than 200 levels"},
        {R"({"position": [1e999, 0, 0]})", "/", "number overflow"},
        {R"({"scale": 1e300})", "/scale", "number out of range"},
        {R"({"children": [{"position": [1e300, 0, 0]}]})", "/children/0/position/0", "number out of range"},
        // Fields take the same range as transforms: sizes build colliders and the navigation mesh.
        {R"({"components": [{"type": "Thing", "offset": [1e20, 1, 1e20]}]})", "/components/0/offset",
         "number out of range"},
        {R"({"components": [{"type": "Thing", "speed": 2e9}]})", "/components/0/speed",
         "number out of range"},
        {R"({"scale": [1, 1e10, 1]})", "/scale/1", "number out of range"},
    };
    for (const auto& c : cases) {
        // The cases share one name, so a result kept from the case before would show up as a wrong
        // path or problem.
        library.addTemplateText("Broken", c.text);
        try {
            library.templateDef("Broken");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "templates/Broken.json") << c.text;
            // The root's path is empty; the table writes it as "/".
            EXPECT_EQ(e.jsonPath().empty() ? std::string("/") : e.jsonPath(), c.path) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST_F(ContentLoading, TemplateNestingCountsTowardTheDepthLimit) {
    // Each template uses the next: the chain recurses as deep nesting would.
    const auto chain = [this](const std::string& prefix, int length) {
        // Template i refers to template i + 1 and the last one is a plain node, so asking for the
        // first pulls in the whole chain.
        for (int i = 0; i < length; ++i)
            library.addTemplateText(prefix + std::to_string(i),
                                    i + 1 < length
                                        ? R"({"template": ")" + prefix + std::to_string(i + 1) + "\"}"
                                        : std::string(R"({"name": "End"})"));
    };
    chain("Short", 50);
    // The end counts as 1, so 50 templates give a depth of 50.
    EXPECT_EQ(library.templateDef("Short0").depth, 50);

    chain("Long", 5000);
    try {
        library.templateDef("Long0");
        ADD_FAILURE() << "a chain of 5000 templates was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.jsonPath(), "/template") << e.what();
        EXPECT_NE(std::string(e.what()).find("nested deeper than 200 levels"), std::string::npos) << e.what();
    }

    // Parsed one by one from its end, no single parse is deep; the depth still adds up.
    chain("Cached", 300);
    // Template 150 then has a depth of 150. Parsing template 0 afterwards only has to pass through
    // 0 to 149, which is under 200 by itself, but 150 + 150 = 300 is over.
    for (int i = 299; i >= 150; --i) library.templateDef("Cached" + std::to_string(i));
    try {
        library.templateDef("Cached0");
        ADD_FAILURE() << "a chain of 300 templates was accepted";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.jsonPath(), "/template") << e.what();
    }
}

TEST_F(ContentLoading, AWalkableSurfaceTooFarForTheNavigationMeshIsRefusedWithItsNode) {
    // Registered just for this test, since the fixture's types don't include it.
    types.add<NavMeshSurface>("NavMeshSurface");
    Runtime runtime(library);
    struct Case {
        const char* node;
        const char* problem;
    };
    // A surface is centred on its node, so half its size counts: 1e9 wide reaches x -5e+08, and 1
    // wide at scale 1e6 reaches x -500000.
    const Case cases[] = {
        {R"({"name": "Far", "position": [0, 0, 200000], "components": [{"type": "NavMeshSurface"}]})",
         "z 200000"},
        {R"({"name": "Wide", "components": [{"type": "NavMeshSurface", "size": [1e9, 1]}]})", "x -5e+08"},
        {R"({"name": "Scaled", "scale": 1e6, "components": [{"type": "NavMeshSurface", "size": [1, 1]}]})",
         "x -500000"},
    };
    for (const Case& c : cases) {
        // Start takes /nodes/0, so the expected /nodes/1 shows that the error picks out the
        // offending node and not simply the first.
        library.addSceneText("Far", std::string(R"({"nodes": [{"name": "Start"}, )") + c.node + "]}");
        try {
            // A direct load throws to its caller, unlike a requested one, which logs the error and
            // lets the step go on.
            runtime.loadSceneNow("Far");
            ADD_FAILURE() << "accepted: " << c.node;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "scenes/Far.json");
            EXPECT_EQ(e.jsonPath(), "/nodes/1");
            EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
            EXPECT_NE(e.problem().find("navigation mesh"), std::string::npos) << e.what();
        }
        // No scene was loaded before, and the refused one must not stay behind as the current
        // scene.
        EXPECT_EQ(runtime.scene(), nullptr);
    }
}

TEST_F(ContentLoading, SceneLoadIsServedAtTheEndOfTheFrame) {
    library.addSceneText(
        "First", R"({"nodes": [{"name": "L", "components": [{"type": "Loader", "next": "Second"}]}]})");
    library.addSceneText("Second", R"({"nodes": [{"name": "M", "components": [{"type": "Thing"}]}]})");
    Runtime runtime(library);
    runtime.loadSceneNow("First");
    // Weak, so it doesn't keep the old node alive and can be tested after the scene is gone.
    WeakRef<Node> old(runtime.scene()->find("L"));
    runtime.step();
    EXPECT_EQ(runtime.sceneName(), "First");
    runtime.step();  // the request is made during this step's updates
    EXPECT_EQ(runtime.sceneName(), "Second");
    EXPECT_FALSE(old) << "the whole old scene goes first";
    EXPECT_NE(runtime.scene()->find("M"), nullptr);
    EXPECT_EQ(runtime.leakyUnloads(), 0);

    // A broken scene at run time keeps the current one and logs.
    library.addSceneText("Bad", R"({"nodes": [{"components": [{"type": "Thing", "count": true}]}]})");
    // The value true isn't an integer, so this load is refused during the step.
    runtime.requestSceneLoad("Bad");
    runtime.step();
    EXPECT_EQ(runtime.sceneName(), "Second");
    // The fixture doesn't clear the log, so the check looks at the last line only.
    EXPECT_NE(Log::lines().back().find("scenes/Bad.json: /nodes/0/components/0/count"), std::string::npos);
}

TEST_F(ContentLoading, AnUnloadThatLeavesObjectsAliveNamesThem) {
    library.addSceneText("Leaky", R"({"nodes": [{"name": "H", "components": [{"type": "Hoarder"}]}]})");
    library.addSceneText("Clean", R"({"nodes": [{"name": "C"}]})");
    Runtime runtime(library);
    runtime.loadSceneNow("Leaky");
    // Loading the second scene unloads the first, whose Hoarder stored two Keepsakes. That counts
    // as one leaky unload, not two.
    runtime.loadSceneNow("Clean");
    EXPECT_EQ(runtime.leakyUnloads(), 1);
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_NE(Log::lines().back().find("Scene Leaky left objects alive after its unload: "
                                       "(anonymous namespace)::Keepsake x2"),
              std::string::npos)
        << Log::lines().back();
    // Released before the next unload: nothing more to report.
    runtime.loadSceneNow("Leaky");
    // Cleared before the load that unloads Leaky, so the count stays at 1. It also leaves the
    // static list empty for whatever test runs next.
    Hoarder::kept.clear();
    runtime.loadSceneNow("Clean");
    EXPECT_EQ(runtime.leakyUnloads(), 1);
}
