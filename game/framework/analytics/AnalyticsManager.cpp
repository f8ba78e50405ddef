/*
 * Turns level progress and shop clicks into named events for the analytics service. Level events
 * carry one "level" parameter and shop clicks carry none; both kinds go through
 * logCustomAppEvent(), which finds the service, picks the matching overload and stops exceptions
 * there. Nothing is kept between calls.
 */
#include "game/framework/analytics/AnalyticsManager.h"

#include "engine/platform/AnalyticsService.h"
#include "game/core/Helper.h"

#include <exception>

namespace GameFramework::Analytics {

namespace {
// The framework keeps its own copies of the event names it builds in.
constexpr const char* BUTTON_CLICK_SHOP = "Button Click Shop";
constexpr const char* BUTTON_CLICK_SHOP_BUY_ITEM = "Button Click Shop Buy Item";
constexpr const char* BUTTON_CLICK_SHOP_GET_COINS = "Button Click Shop Get Coins";
}  // namespace

void AnalyticsManager::logLevelStartEvent(const std::string& eventName, const std::string& level) {
    // The map lives on this stack frame, so the pointer passed on is good for the length of the
    // call.
    const std::map<std::string, std::string> parameters{{"level", level}};
    logCustomAppEvent(eventName, &parameters);
}

void AnalyticsManager::logLevelCompletedEvent(const std::string& eventName, const std::string& level) {
    const std::map<std::string, std::string> parameters{{"level", level}};
    logCustomAppEvent(eventName, &parameters);
}

void AnalyticsManager::logLevelFailedEvent(const std::string& eventName, const std::string& level) {
    const std::map<std::string, std::string> parameters{{"level", level}};
    logCustomAppEvent(eventName, &parameters);
}

void AnalyticsManager::logButtonClickShopEvent() {
    logCustomAppEvent(BUTTON_CLICK_SHOP, nullptr);
}
// The name sent says "Item" where the method says "Ball"; look for the sent name in the reports.
void AnalyticsManager::logButtonClickShopBuyBallEvent() {
    logCustomAppEvent(BUTTON_CLICK_SHOP_BUY_ITEM, nullptr);
}
void AnalyticsManager::logButtonClickShopGetCoinsEvent() {
    logCustomAppEvent(BUTTON_CLICK_SHOP_GET_COINS, nullptr);
}

void AnalyticsManager::logCustomAppEvent(const std::string& appEvent,
                                         const std::map<std::string, std::string>* parameters) {
    // Looked up for each event, so a service that appears or goes away counts from the next event
    // on.
    Engine::AnalyticsService* service = Engine::AnalyticsService::current();
    if (!service) return;  // switched off: events are dropped
    try {
        // Null means no parameters; an empty map would still go to the overload that takes
        // parameters.
        if (parameters)
            service->customEvent(appEvent, *parameters);
        else
            service->customEvent(appEvent);
    } catch (const std::exception& e) {
        // Logs the exception's text alone, without the event name.
        Helper::Log(e.what());
    } catch (...) {
        // Whatever the service throws must not reach the game.
        Helper::Log("Analytics event \"" + appEvent + "\" failed with an error that carries no text");
    }
}

}  // namespace GameFramework::Analytics
