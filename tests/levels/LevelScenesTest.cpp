/*
 * Builds the level scenes one after another in headless runs and checks, after a single step,
 * which scripts, navigation polygons and log errors the scene holds. A run is local to the loop
 * body, so its destructor tears the engine state down before the next level is built. The log is
 * cleared when a run is constructed, which makes the error count at the end of the body belong to
 * that level alone.
 */
#include "LevelRun.h"

#include "engine/nav/NavMesh.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/world/NavMeshSurface.h"
#include "engine/world/Navigation.h"
#include "engine/world/SceneSystems.h"
#include "game/balloons/BalloonsFactoryScript.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/core/GameManagerScript.h"
#include "game/core/GameModel.h"
#include "game/hazards/LevelEndScript.h"
#include "game/player/CharacterFactoryScript.h"
#include "game/player/MainCameraManagerScript.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/UICameraManagerScript.h"

#include <gtest/gtest.h>

namespace {

// T cannot be deduced from the argument, so callers have to name it.
template <class T>
size_t countOf(const Engine::Scene& scene) {
    std::vector<T*> found;
    scene.findObjectsOfType(found);
    return found.size();
}

// A failed ASSERT returns from the test and leaves the later levels unchecked, whereas a failed
// EXPECT lets the loop carry on; the trace names the level in both cases.
TEST(LevelScenes, EveryLevelBuildsWithWhatItsManagerLooksUp) {
    for (int n = 1; n <= levels::LEVEL_COUNT; ++n) {
        SCOPED_TRACE(levels::sceneName(n));
        levels::LevelRun run(n);
        ASSERT_TRUE(run.started());
        run.session().step();  // the scene starts: the manager finds and wires everything
        Engine::Scene& scene = *run.session().runtime().scene();

        EXPECT_EQ(countOf<GameManagerScript>(scene), 1u);
        EXPECT_EQ(countOf<Skyling::PlayerNS::PlayerManagerScript>(scene), 1u);
        EXPECT_EQ(countOf<Skyling::PlayerBalloons::PlayerBalloonsManagerScript>(scene), 1u);
        EXPECT_EQ(countOf<Skyling::Camera::MainCameraManagerScript>(scene), 1u);
        EXPECT_EQ(countOf<BalloonsFactoryScript>(scene), 1u);
        EXPECT_EQ(countOf<CharacterFactoryScript>(scene), 1u);
        EXPECT_EQ(countOf<Skyling::Camera::UICameraManagerScript>(scene), 1u);
        EXPECT_EQ(countOf<LevelEndScript>(scene), 1u);
        ASSERT_NE(run.session().model(), nullptr);
        EXPECT_EQ(run.session().model()->levelState, Skyling::Model::LevelState::LevelLoaded);

        // Every walkable surface made it into the navigation mesh, and the
        // character starts on it.
        EXPECT_EQ(Engine::SceneSystems::of(scene).navMesh().polygonCount(),
                  static_cast<int>(countOf<Engine::NavMeshSurface>(scene)));
        const glm::vec3 start = run.session().gameManager()->playerManager->getPlayerPosition();
        Engine::NavMeshHit hit;
        // The start position may lie up to 0.15 off the mesh and still count as standing on it.
        EXPECT_TRUE(Engine::Navigation::samplePosition(start, 0.15f, Engine::Navigation::ALL_AREAS, hit));
        EXPECT_EQ(Engine::Log::errorCount(), 0u);
    }
}

}  // namespace
