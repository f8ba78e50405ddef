#pragma once

#include <map>
#include <string>
#include <vector>

namespace Engine {

// The engine's analytics service: custom events by name, with optional text
// parameters. Failures are raised as exceptions for the caller to catch.
class AnalyticsService {
public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> parameters;
    };
    virtual ~AnalyticsService() = default;
    virtual void customEvent(const std::string& name,
                             const std::map<std::string, std::string>& parameters) = 0;
    virtual void customEvent(const std::string& name) = 0;

    // The service the game sends to (none: events are dropped).
    static AnalyticsService* current();
    static void setCurrent(AnalyticsService* service);
};

}  // namespace Engine
