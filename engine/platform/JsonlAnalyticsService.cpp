/*
 * Records analytics events in memory and writes each as a JSON line to an optional sink and an
 * optional file. Both customEvent overloads go through append, which throws when an event cannot
 * be sent. The service in use is a plain pointer held by the current context, so whoever sets it
 * keeps ownership.
 */
#include "engine/platform/JsonlAnalyticsService.h"

#include "engine/core/Context.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <fstream>
#include <stdexcept>

namespace Engine {

namespace {

// The current context's service.
struct CurrentAnalytics {
    AnalyticsService* service = nullptr;
};

std::string utcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // strftime has no fractions of a second, so the milliseconds are taken apart: 1700000000123 %
    // 1000 is 123, printed as ".123Z".
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &tm);
    char out[48];
    std::snprintf(out, sizeof out, "%s.%03dZ", buffer, static_cast<int>(ms));
    return out;
}

}  // namespace

AnalyticsService* AnalyticsService::current() {
    return Context::current().get<CurrentAnalytics>().service;
}
void AnalyticsService::setCurrent(AnalyticsService* service) {
    Context::current().get<CurrentAnalytics>().service = service;
}

JsonlAnalyticsService::JsonlAnalyticsService(std::filesystem::path file) : file_(std::move(file)) {}

void JsonlAnalyticsService::customEvent(const std::string& name,
                                        const std::map<std::string, std::string>& parameters) {
    append(Event{name, parameters});
}

void JsonlAnalyticsService::customEvent(const std::string& name) {
    append(Event{name, {}});
}

void JsonlAnalyticsService::append(const Event& event) {
    // Thrown before anything is recorded, so a refused event is missing from events() as well.
    if (failing_)
        throw std::runtime_error("analytics event \"" + event.name +
                                 "\" not sent: the service is switched to failing");
    // Kept before any output, so the event stays in events() even if the file cannot be opened
    // below.
    events_.push_back(event);
    if (file_.empty() && !sink_) return;
    const nlohmann::json line = {{"name", event.name}, {"parameters", event.parameters}, {"time", utcNow()}};
    // Invalid UTF-8 is replaced rather than aborting the dump.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (sink_) sink_(text);
    if (file_.empty()) return;
    // Opened anew for each event, so the line is flushed when the stream closes at the end of the
    // call.
    std::ofstream out(file_, std::ios::app);
    if (!out)
        throw std::runtime_error("analytics event \"" + event.name + "\" not sent: cannot append to " +
                                 file_.string());
    out << text << '\n';
}

}  // namespace Engine
