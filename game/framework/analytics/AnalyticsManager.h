#pragma once

#include <map>
#include <optional>
#include <string>

namespace GameFramework::Analytics {

// Builds the game's six events and sends them; a failing service never
// reaches the game (the error is logged).
class AnalyticsManager {
public:
    void logLevelStartEvent(const std::string& eventName, const std::string& level);
    void logLevelCompletedEvent(const std::string& eventName, const std::string& level);
    void logLevelFailedEvent(const std::string& eventName, const std::string& level);
    void logButtonClickShopEvent();
    void logButtonClickShopBuyBallEvent();
    void logButtonClickShopGetCoinsEvent();
    void logCustomAppEvent(const std::string& appEvent, const std::map<std::string, std::string>* parameters);
};

}  // namespace GameFramework::Analytics
