#pragma once

#include "app/BotLevelResult.h"
#include "app/BotPlanner.h"
#include "app/CourseReader.h"
#include "app/HumanModel.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

class GameSession;
namespace Skyling::Model {
struct GameModel;
}

// Plays levels with synthetic touches only: the screen pilot. It answers the
// views (consent, play, claim, rating, retry, shop visits) and steers the
// character along the planner's path. The course reader reads each level
// once. Every third frame the bot looks at its plan: it keeps it while the
// level goes as the plan foresaw and has the planner plan the next 36 units
// afresh when not (or when the plan has grown old); the finger drags toward
// the planned x.
class AutoplayBot {
public:
    explicit AutoplayBot(GameSession& session);
    ~AutoplayBot();

    // Called before every step while the bot is on.
    void beforeStep();
    // Called after every step; it notices level ends.
    void afterStep();
    // The finger goes up (the bot is switched off).
    void release();

    // Off: the bot still presses play and records how each level ends, but its
    // finger never touches the screen, like a player who holds still.
    void setSteering(bool on) { steering_ = on; }
    bool steering() const { return steering_; }

    const std::vector<BotLevelResult>& results() const { return results_; }
    int levelsEnded() const { return static_cast<int>(results_.size()); }
    // True once the run has nothing more the bot can do in this scene.
    bool stalled() const { return stalled_; }

private:
    void replan();
    bool planHolds();
    bool gainMatters() const;
    void steerTo(float targetX, float currentX, float maxStep);
    void steerLikeAPerson(float currentX);
    // The planned x `frames` after the last plan, between its steps.
    float plannedAt(int frames) const;

    GameSession& session_;
    std::vector<BotLevelResult> results_;
    bool press(const char* target);
    bool answerConsent();
    void answerScreens(const Skyling::Model::GameModel& model);
    // On the home screen before every Nth level (--bot-adverts N): open the
    // shop, watch a rewarded video to its end, close the shop. True when it
    // pressed something; `done` once the visit is over.
    bool visitShop(bool& done);
    int shopVisitLevel_ = -1;  // levels ended when the last visit was made
    bool shopVisitActive_ = false, shopVideoSeen_ = false, shopClosing_ = false;
    double shopVisitStart_ = 0;

    static constexpr double SHOP_VISIT_SECONDS = 30.0;
    static constexpr int SCREEN_FINGER = 1;  // presses on the screens, apart from the steering finger
    bool pressPending_ = false;
    glm::vec2 pressPoint_{0.0f};
    double nextPressTime_ = 0;
    bool playing_ = false;
    bool steering_ = true;
    int plannedScene_ = -1;

    CourseReader reader_;
    BotPlanner planner_;
    std::optional<HumanModel> human_;
    BotCourse::Character character_;
    BotCourse::Character planned_;  // as it was at the last plan
    int framesSincePlan_ = 0;
    bool havePlan_ = false;

    bool fingerDown_ = false;
    bool liftedLastStep_ = false;
    float fingerPercent_ = 50.0f;
    double playStartTime_ = 0;
    bool levelEnded_ = false;
    bool stalled_ = false;
    double endedAt_ = 0;
};
