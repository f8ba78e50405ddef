/*
 * Builds one JSON object from the state of a session and its engine services, then turns it into
 * text for a file. stateDumpText() gathers the sections in one pass; viewsOf() walks a fixed set
 * of views and widgetsOf() the fields of each. Sections whose source object may be absent start as
 * null and are filled in only when it exists, so the top-level keys are the same in each dump.
 * writeStateDump() adds the file handling and reports a failed write through its message.
 */
#include "app/StateDump.h"

#include "app/GameSession.h"
#include "app/ResidentMemory.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/AdMediationSdk.h"
#include "engine/platform/Attribution.h"
#include "engine/platform/CountingHapticDevice.h"
#include "engine/platform/JsonlAnalyticsService.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TrackingAuthorization.h"
#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/balloons/BalloonParentScript.h"
#include "game/balloons/PlayerBalloonsManagerScript.h"
#include "game/core/GameConstants.h"
#include "game/core/GameManagerScript.h"
#include "game/core/GameModel.h"
#include "game/framework/ads/IronSourceAdsManager.h"
#include "game/framework/views/DefaultUIViewsManager.h"
#include "game/player/PlayerManagerScript.h"
#include "game/views/shop/ShopViewScript.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

using nlohmann::json;

namespace {

// A state without a case here is written as "?", so a new one needs its own case.
const char* slotName(Skyling::PlayerBalloons::BalloonParentStatus s) {
    switch (s) {
        case Skyling::PlayerBalloons::BalloonParentStatus::Empty:
            return "Empty";
        case Skyling::PlayerBalloons::BalloonParentStatus::Collecting:
            return "Collecting";
        case Skyling::PlayerBalloons::BalloonParentStatus::Occupied:
            return "Occupied";
    }
    return "?";
}

// digits is a scale, not a count of decimals: 1000 turns 1.23456 into 1.235, and 100 turns it into
// 1.23.
double rounded(double v, double digits = 1000.0) {
    return std::round(v * digits) / digits;
}

// Becomes a JSON array of four values in the order r, g, b, a.
json colour(const Engine::Color32& c) {
    return {c.r, c.g, c.b, c.a};
}

// Every widget field of one view, with the properties that apply to it.
json widgetsOf(const GameFramework::Views::UIView& view) {
    // Made an object at once, so a view without widget fields is written as {} and not as null.
    json widgets = json::object();
    view.forEachWidget([&widgets](std::string_view field, const Engine::Component* widget) {
        json w = json::object();
        // An unset field keeps its key with a null value, which tells it apart from a field the
        // view does not have.
        if (!widget) {
            widgets[std::string(field)] = nullptr;
            return;
        }
        w["shown"] = widget->isActiveAndEnabled();
        // Only the x scale is written, so a widget stretched in y alone does not show here.
        w["scale"] = rounded(widget->node()->localScale().x);
        // These casts are separate tests, not alternatives: a widget gets the properties of each
        // type it matches.
        if (auto* text = dynamic_cast<const Engine::UiText*>(widget)) w["text"] = text->text();
        if (auto* graphic = dynamic_cast<const Engine::UiGraphic*>(widget))
            w["color"] = colour(graphic->color);
        if (auto* button = dynamic_cast<const Engine::UiButton*>(widget))
            w["interactable"] = button->interactable();
        if (auto* slider = dynamic_cast<const Engine::UiSlider*>(widget))
            w["value"] = rounded(slider->value());
        // Where it is on the screen: pixels from the top left, x, y, width, height.
        Engine::UiElementLayout layout;
        // When no layout can be computed, the widget has no "rect" key at all.
        if (Engine::UiLayout::compute(*widget->node(), layout)) {
            // The two corners may come out in either order once converted, so the minimum, maximum
            // and absolute difference below keep the position at the top left and the size
            // positive.
            const glm::vec2 a = layout.toScreenPoint(layout.rectMin);
            const glm::vec2 b = layout.toScreenPoint(layout.rectMin + layout.rectSize);
            const float h = static_cast<float>(Engine::Screen::height());
            // Layout y runs from the bottom. With a screen height of 1920 and corners at y 100 and
            // 300, the top is 1920 - 300 = 1620 and the height 200.
            w["rect"] = {std::round(std::min(a.x, b.x)), std::round(h - std::max(a.y, b.y)),
                         std::round(std::fabs(b.x - a.x)), std::round(std::fabs(b.y - a.y))};
        }
        // Despite its name, canvas is a text component on the widget's node. It is used only when
        // the widget has not already supplied a text of its own.
        if (auto* canvas = widget->node()->getComponent<Engine::UiText>(); canvas && !w.contains("text"))
            w["text"] = canvas->text();  // a button or panel that carries its label on the same node
        widgets[std::string(field)] = w;
    });
    return widgets;
}

// Without a manager the whole section is null, while a view that the manager does not return is
// simply left out.
json viewsOf(GameFramework::Views::UIViewsManager* viewsManager) {
    if (!viewsManager) return nullptr;
    json views = json::object();
    // The dump covers just these names; another view has to be added here to appear in it.
    for (const char* name :
         {GameConstants::HOME_VIEW, GameConstants::LEVEL_FAILED_VIEW, GameConstants::LEVEL_COMPLETED_VIEW,
          GameConstants::LEVEL_PROGRESS_VIEW, GameConstants::RATE_VIEW, GameConstants::GDPR_VIEW,
          GameConstants::SHOP_VIEW, GameConstants::SCORE_VIEW}) {
        auto* view = viewsManager->getView(name);
        if (!view) continue;
        const auto* canvas = view->node()->getComponent<Engine::Canvas>();
        // Only the default manager can be asked whether a view is open. With another kind, "open"
        // falls back to whether the node is active and so equals "active".
        auto* defaultManager = dynamic_cast<GameFramework::Views::DefaultUIViewsManager*>(viewsManager);
        views[name] = {
            {"open", defaultManager ? defaultManager->isOpen(name) : view->node()->activeInHierarchy()},
            {"active", view->node()->activeInHierarchy()},
            {"sortingOrder", canvas ? canvas->sortingOrder : 0},
            {"widgets", widgetsOf(*view)}};
    }
    return views;
}

}  // namespace

std::string stateDumpText(GameSession& session, const std::vector<BotLevelResult>& bot) {
    // This JSON type keeps object keys sorted, so the order of the assignments below does not
    // affect the text.
    json d;
    Engine::Runtime& runtime = session.runtime();
    d["scene"] = runtime.sceneName();
    d["frame"] = Engine::Time::frameCount();
    d["time"] = rounded(Engine::Time::time());
    d["seed"] = session.seed();
    // Headless runs: the steps after the first StepTimes::WARMUP, in wall time.
    const StepTimes& steps = session.stepTimes();
    // Null until a step past the warm-up has been counted. The median is the centre of a bucket
    // 0.5 microseconds wide: a middle step of 10.3 falls in bucket 20 and is reported as 10.25.
    // The last bucket also takes all longer steps, so 3999.75 means 3999.5 or more.
    d["stepTimes"] = steps.count() ? json{{"after", StepTimes::WARMUP},
                                          {"count", steps.count()},
                                          {"meanMicros", rounded(steps.meanMicros())},
                                          {"medianMicros", rounded(steps.medianMicros())}}
                                   : json(nullptr);

    GameManagerScript* manager = session.gameManager();
    Skyling::Model::GameModel* model = session.model();
    // Set to null first, so these keys exist even when the session has no model or manager yet.
    d["levelState"] = nullptr;
    d["askedToRate"] = nullptr;
    d["userOption"] = nullptr;
    d["player"] = nullptr;
    d["settings"] = nullptr;
    d["slots"] = nullptr;
    d["animatorTriggers"] = nullptr;
    if (model) {
        d["levelState"] = std::string(toString(model->levelState));
        d["askedToRate"] = model->askedToRate;
        d["userOption"] = std::string(toString(model->userOption));
        const auto& p = model->player;
        json player = {{"isGrounded", p.isGrounded},
                       {"platformType", std::string(toString(p.platformType))},
                       {"collectedBalloons", p.collectedBalloons},
                       {"collectedGems", p.collectedGems},
                       {"levelEndMultiplier", p.levelEndMultiplier},
                       {"distanceTravelledPercentage", rounded(p.distanceTravelledPercentage)},
                       {"position", nullptr}};
        // The model can exist without a player in the scene; the position then stays null while
        // the other player values are still written.
        if (manager && manager->playerManager) {
            const glm::vec3 pos = manager->playerManager->getPlayerPosition();
            player["position"] = {rounded(pos.x), rounded(pos.y), rounded(pos.z)};
        }
        d["player"] = player;
        const auto& s = model->gameSettings;
        d["settings"] = {{"level", s.level},
                         {"levelDisplay", s.levelDisplay},
                         {"levelCompleted", s.levelCompleted},
                         {"score", s.score},
                         {"currentItem", s.currentItem},
                         {"ownedItems", s.ownedItems},
                         {"acceptedGdpr", s.acceptedGdpr},
                         {"acceptedGdprDate", s.acceptedGdprDate},
                         {"vibrate", s.vibrate},
                         {"rated", s.rated}};
    }
    // Names are listed in the order of getBalloonParents(), so an index in the array stands for
    // the same index there.
    if (manager && manager->playerBalloonsManager) {
        json slots = json::array();
        for (const auto* slot : manager->playerBalloonsManager->getBalloonParents())
            slots.push_back(slotName(slot->status));
        d["slots"] = slots;
    }
    if (manager && manager->playerManager && manager->playerManager->characterAnimator)
        d["animatorTriggers"] = manager->playerManager->characterAnimator->triggerHistory();

    d["store"] = session.store().entries();
    d["views"] = viewsOf(session.viewsManager());
    d["shopTiles"] = nullptr;
    // The cast gives null both for a missing view and for one of another type, and "shopTiles"
    // then stays null.
    if (manager && manager->uiViewsManager)
        if (auto* shop = dynamic_cast<Skyling::Views::ShopView::ShopViewScript*>(
                manager->uiViewsManager->getView(GameConstants::SHOP_VIEW))) {
            json tiles = json::array();
            // Covers SHOP_PAGE_ITEMS tiles, with item i at index i.
            for (int i = 0; i < GameConstants::SHOP_PAGE_ITEMS; ++i)
                tiles.push_back(std::string(toString(shop->itemState(i))));
            d["shopTiles"] = tiles;
        }
    d["log"] = Engine::Log::lines();
    d["logDropped"] = Engine::Log::droppedLines();
    d["contentProblems"] = session.contentProblems();
    d["storeProblems"] = session.storeProblems();
    // Starts as an array, so a run without events gives [] and not null. The bot list below does
    // the same.
    json analytics = json::array();
    for (const auto& e : session.analytics().events())
        analytics.push_back({{"name", e.name}, {"parameters", e.parameters}});
    d["analytics"] = analytics;
    const auto& h = session.haptics();
    d["haptics"] = {{"light", h.lightCount()}, {"medium", h.mediumCount()}, {"heavy", h.heavyCount()}};
    d["openedUrls"] = Engine::UrlOpener::openedUrls();
    const auto ads = Engine::LocalAdService::shared().counters();
    d["ads"] = {{"available", ads.available},
                {"shown", ads.shown},
                {"rewarded", ads.rewarded},
                {"failures", ads.failures}};
    d["attribution"] = {{"connects", Engine::Attribution::connectCount()}};
    d["trackingRequests"] = Engine::TrackingAuthorization::requestCount();
    json botList = json::array();
    // One entry for each result, in the order given; seconds keep two decimals where other rounded
    // values keep three.
    for (const auto& r : bot)
        botList.push_back({{"scene", r.scene},
                           {"levelDisplay", r.levelDisplay},
                           {"result", r.result},
                           {"multiplier", r.multiplier},
                           {"gems", r.gems},
                           {"balloons", r.balloons},
                           {"seconds", rounded(r.seconds, 100.0)},
                           {"coins", r.coins},
                           {"askedToRate", r.askedToRate},
                           {"residentKiB", r.residentKiB},
                           {"liveObjects", r.liveObjects}});
    d["bot"] = botList;
    // May be null, in which case the listeners count as 0.
    const auto* adsManager = GameFramework::Ads::IronSourceAdsManager::existingInstance();
    d["logErrors"] = Engine::Log::errorCount();
    d["alive"] = {{"objects", Engine::Object::liveCount()},
                  {"leakyUnloads", session.runtime().leakyUnloads()},
                  {"adHandlers", Engine::AdMediationSdk::current().handlerCount()},
                  {"adListeners", adsManager ? adsManager->listenerEntryCount() : 0},
                  {"residentKiB", residentMemoryKiB()}};
    // Stored texts may be any bytes: never let one stop the dump.
    return d.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Replaces an existing file. On success error is left untouched, so it has a meaning only when the
// result is false.
bool writeStateDump(GameSession& session, const std::vector<BotLevelResult>& bot, const std::string& file,
                    std::string& error) {
    // Binary mode keeps the line ends as they are on each platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) {
        out << stateDumpText(session, bot);
        // Pushes the buffered text out now, so that a write error such as a full disk shows in the
        // stream state tested next.
        out.flush();
    }
    if (out) return true;
    // Copied before the message is built, because the string work may change errno. When it is 0
    // the message gives no reason.
    const int why = errno;
    error = "cannot write the state dump to " + file + (why ? ": " + std::string(std::strerror(why)) : "");
    return false;
}
