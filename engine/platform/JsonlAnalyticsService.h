#pragma once

#include "engine/platform/AnalyticsService.h"

#include <filesystem>
#include <functional>

namespace Engine {

// A stand-alone analytics backend: every event is one JSON line (name,
// parameters, UTC time) appended to a file; the events of this run are kept
// for the state dump. It can be told to fail on every call (for tests).
class JsonlAnalyticsService final : public AnalyticsService {
public:
    explicit JsonlAnalyticsService(std::filesystem::path file);
    void customEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;
    void customEvent(const std::string& name) override;

    void setFailing(bool failing) { failing_ = failing; }
    // Also hands each event's JSON line here (the browser's console and page).
    void setLineSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    const std::vector<Event>& events() const { return events_; }

private:
    void append(const Event& event);
    std::filesystem::path file_;
    std::vector<Event> events_;
    bool failing_ = false;
    std::function<void(const std::string&)> sink_;
};

}  // namespace Engine
