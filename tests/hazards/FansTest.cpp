/*
 * Builds fields of fans from rows of lane flags, then checks their layout, the spin of the blades
 * and what a touched row takes from the player. The row, not the single fan, decides: its first
 * touch uses it up, whether or not a balloon could be taken. A balloon that is taken moves from
 * the player's cluster to the row's node and rises there until it is destroyed, so the last part
 * of its life is watched through a weak reference.
 */
#include "HazardsSceneFixture.h"

#include "game/hazards/FanScript.h"
#include "game/hazards/FansEnemyScript.h"
#include "game/hazards/FansLineScript.h"

#include <glm/gtc/quaternion.hpp>

using namespace HazardsTesting;

namespace {

class Fans : public HazardsScene {
protected:
    // Rows given as five lane flags each, e.g. "10101".
    FansEnemyScript* buildField(const std::vector<std::string>& rows) {
        std::string lines;
        for (size_t i = 0; i < rows.size(); ++i) {
            lines += i ? ", {" : "{";
            // Each row string needs five characters; '1' puts a fan in that lane and any other
            // character leaves it free. "01000" sets just "f2" to true.
            for (int k = 0; k < 5; ++k)
                lines += (k ? ", " : "") + std::string("\"f") + std::to_string(k + 1) +
                         "\": " + (rows[i][static_cast<size_t>(k)] == '1' ? "true" : "false");
            lines += "}";
        }
        fieldNode = place(
            R"({"template": "FansEnemy", "fields": {"FansEnemyScript": {"fanLines": [)" + lines + "]}}}",
            {0.5f, 0.0f, 30.0f});
        // The field is placed away from the origin, so layout checks have to use local positions.
        // The step after this lets it build its rows.
        auto* field = fieldNode->getComponent<FansEnemyScript>();
        frames(1);
        return field;
    }
    // Relies on the rows being the field's children in the order they were given, including rows
    // without fans.
    FansLineScript* row(size_t i) const { return fieldNode->child(i)->getComponent<FansLineScript>(); }

    Engine::Node* fieldNode = nullptr;
};

}  // namespace

TEST_F(Fans, RowsAndFansStandInTheirLanes) {
    buildField({"10101", "01000", "00000"});
    ASSERT_EQ(fieldNode->childCount(), 3u);
    // Lanes are 1.2 apart around the centre, so "10101" gives -2.4, 0 and 2.4. The last row has no
    // fans but still has a node of its own.
    const std::vector<std::vector<float>> expectedX{{-2.4f, 0.0f, 2.4f}, {-1.2f}, {}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        Engine::Node* r = fieldNode->child(i);
        ASSERT_NE(row(i), nullptr);
        EXPECT_NEAR(glm::distance(r->localPosition(), glm::vec3(0.0f, 0.0f, 1.2f * static_cast<float>(i))),
                    0.0f, 1e-5f);
        ASSERT_EQ(r->childCount(), expectedX[i].size());
        for (size_t f = 0; f < expectedX[i].size(); ++f) {
            const Engine::Node* fan = r->child(f);
            EXPECT_NE(fan->getComponent<FanScript>(), nullptr);
            EXPECT_NEAR(glm::distance(fan->localPosition(), glm::vec3(expectedX[i][f], 0.0f, 0.0f)), 0.0f,
                        1e-5f);
        }
    }
}

TEST_F(Fans, BladesSpinAboutTheirOwnUpAxis) {
    buildField({"00100"});
    FanScript* fan = row(0)->node()->child(0)->getComponent<FanScript>();
    ASSERT_NE(fan->blades, nullptr);
    const glm::quat placed = fan->blades->localRotation();
    frames(6);  // 600 degrees a second: 60 degrees in six steps
    // Multiplying on the right turns the blades about their own up axis; on the left it would be
    // the parent's.
    const glm::quat turned = placed * glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 1, 0));
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // ignored.
    EXPECT_GT(std::fabs(glm::dot(fan->blades->localRotation(), turned)), 0.99999f);
}

TEST_F(Fans, ARowTakesOneBalloonAtMostHoweverOftenTouched) {
    initCluster();
    buildField({"11111", "11111"});
    const glm::vec3 handAtTouch = hand->position();

    row(0)->activateEnemy(manager);
    // Without the row's memory of the first touch this would cost a second balloon and leave 2
    // instead of 3.
    row(0)->activateEnemy(manager);  // a second fan of the same row
    EXPECT_EQ(player.collectedBalloons, 3);
    auto removed = balloonsWithStatus(BalloonStatus::Removed);
    ASSERT_EQ(removed.size(), 1u);
    BalloonScript* taken = removed[0];
    EXPECT_EQ(taken->node()->parent(), row(0)->node()) << "it stays behind with the row";
    EXPECT_TRUE(taken->flyAwayFlag);
    const glm::vec3 takenAt = taken->node()->position();

    row(1)->activateEnemy(manager);
    EXPECT_EQ(player.collectedBalloons, 2) << "one for each row touched";
    EXPECT_EQ(balloonsWithStatus(BalloonStatus::Removed).size(), 2u);

    // It rises straight up from where it was taken while the character runs on.
    driver->handSpeedZ = 9.0f;
    // The character covers 4.5 units in the 30 steps below, so a balloon still tied to it would
    // drift in z and fail the check.
    Engine::WeakRef<BalloonScript> rising(taken);
    frames(30);
    ASSERT_TRUE(rising);
    EXPECT_NEAR(taken->node()->position().x, takenAt.x, 1e-4f);
    EXPECT_NEAR(taken->node()->position().z, takenAt.z, 1e-4f);
    EXPECT_GT(taken->node()->position().y, takenAt.y + 3.0f);
    EXPECT_GT(hand->position().z, handAtTouch.z + 4.0f);
    // Makes 180 steps, or 3 s, since the balloon began to rise in earnest, enough for it to reach
    // its end height and be destroyed.
    frames(150);
    EXPECT_FALSE(rising) << "gone 30 units up";
}

TEST_F(Fans, ARowTouchedWithNoSettledBalloonTakesNothingNowOrLater) {
    initCluster();
    buildField({"00100"});
    // Each call marks one settled balloon and the loop ends on null, so afterwards the row has
    // nothing left to take.
    std::vector<BalloonScript*> marked;
    while (BalloonScript* b = manager->getRandomTargetBalloon()) marked.push_back(b);
    ASSERT_EQ(marked.size(), 4u);

    row(0)->activateEnemy(manager);
    EXPECT_TRUE(row(0)->activated);
    EXPECT_EQ(balloonsWithStatus(BalloonStatus::Targeted).size(), 4u);

    // A balloon is available once more, but the row was used up by the first touch, so the second
    // must leave it alone.
    marked[0]->status = BalloonStatus::Collected;  // free again
    row(0)->activateEnemy(manager);
    EXPECT_EQ(marked[0]->status, BalloonStatus::Collected);
    EXPECT_EQ(player.collectedBalloons, 4);
}
