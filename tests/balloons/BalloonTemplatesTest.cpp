/*
 * The checks here make nodes from the content library's templates and confirm that the parts and
 * references the scripts rely on are present. Each template is instantiated by name into the
 * fixture's scene without a parent, and its components are then inspected with no frames run in
 * between. One test goes through the five balloon colours, the other through the slot, the cluster
 * manager, the factory and the platform line.
 */
#include "BalloonsSceneFixture.h"

#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/balloons/BalloonPlatformLineScript.h"
#include "game/core/GameConstants.h"

namespace BalloonsTesting {
namespace {

using BalloonTemplates = BalloonsScene;

TEST_F(BalloonTemplates, BalloonsCarryTheirPartsAndATriggerOnTheBalloonLayer) {
    for (const char* name :
         {"Balloon_Red", "Balloon_Blue", "Balloon_Green", "Balloon_Yellow", "Balloon_Purple"}) {
        // The trace adds the template name to any failure inside the loop, since the assertions
        // themselves are the same for all five colours.
        SCOPED_TRACE(name);
        Engine::Node* n =
            Engine::Instantiator::instantiate(library, library.templateDef(name), *scene, nullptr);
        EXPECT_EQ(n->layer(), GameConstants::BALLON_LAYER);
        auto* b = n->getComponent<BalloonScript>();
        ASSERT_NE(b, nullptr);
        // The pop and string code uses these three references directly, so a template that leaves
        // one unset must stop the test before the lines below read through it.
        ASSERT_NE(b->balloonLineRenderer, nullptr);
        ASSERT_NE(b->explodeParticleSystem, nullptr);
        ASSERT_NE(b->explodeAnimator, nullptr);
        // String points are given as world positions, so a renderer working in local space would
        // shift them by the balloon's own place.
        EXPECT_TRUE(b->balloonLineRenderer->useWorldSpace);
        EXPECT_EQ(b->balloonLineRenderer->positionCount(), 0) << "no string until it joins the cluster";
        EXPECT_TRUE(b->explodeAnimator->hasParameter("pop"));
        EXPECT_FALSE(b->explodeParticleSystem->isPlaying());

        auto* collider = n->getComponent<Engine::SphereCollider>();
        ASSERT_NE(collider, nullptr) << "the trigger is on the balloon's own node";
        EXPECT_TRUE(collider->isTrigger);
        EXPECT_NEAR(collider->radius, 0.35f, 0.05f);

        auto* body = n->getComponentInChildren<Engine::MeshRenderer>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->mesh, "sphere");
        EXPECT_GT(body->size.y, body->size.x) << "a balloon is slightly taller than wide";
    }
    // The set-up clears the log once the scene is loaded, so what is gathered here dates from
    // after that. The lines are joined so that a failed error count also shows the messages behind
    // it.
    std::string logged;
    for (const std::string& line : Engine::Log::lines()) logged += line + "\n";
    EXPECT_EQ(Engine::Log::errorCount(), 0u) << logged;
}

TEST_F(BalloonTemplates, ClusterFactoryLineAndSlotTemplatesAreWired) {
    // A null parent puts each node at the top level of the scene, so its position is the one the
    // template gives it.
    const auto make = [this](const char* name) {
        return Engine::Instantiator::instantiate(library, library.templateDef(name), *scene, nullptr);
    };
    auto* slotScript = make("BalloonSlot")->getComponent<BalloonParentScript>();
    ASSERT_NE(slotScript, nullptr);
    EXPECT_EQ(slotScript->status, BalloonParentStatus::Empty);

    auto* cluster = make("PlayerBalloonsManager")->getComponent<PlayerBalloonsManagerScript>();
    ASSERT_NE(cluster, nullptr);
    // The reference holds a name and a separate definition, so a matching name alone would not
    // show that it can be instantiated.
    EXPECT_EQ(cluster->playerBalloonPlaceholderTemplate.name, "BalloonSlot");
    EXPECT_TRUE(cluster->playerBalloonPlaceholderTemplate);
    EXPECT_EQ(cluster->node()->position(), glm::vec3(0.0f)) << "slots are placed as if in world space";

    auto* madeFactory = make("BalloonsFactory")->getComponent<BalloonsFactoryScript>();
    ASSERT_NE(madeFactory, nullptr);
    // Each colour is compared by name because two swapped references would still be valid
    // templates and would go unnoticed.
    EXPECT_EQ(madeFactory->redBalloonTemplate.name, "Balloon_Red");
    EXPECT_EQ(madeFactory->blueBalloonTemplate.name, "Balloon_Blue");
    EXPECT_EQ(madeFactory->greenBalloonTemplate.name, "Balloon_Green");
    EXPECT_EQ(madeFactory->yellowBalloonTemplate.name, "Balloon_Yellow");
    EXPECT_EQ(madeFactory->purpleBalloonTemplate.name, "Balloon_Purple");

    EXPECT_NE(make("BalloonPlatformLine")->getComponent<BalloonPlatformLineScript>(), nullptr);
}

}  // namespace
}  // namespace BalloonsTesting
