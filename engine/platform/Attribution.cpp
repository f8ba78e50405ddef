/*
 * Keeps one instance per API key in a map owned by the current context, and sums or clears the
 * connect counts by walking that map.
 */
#include "engine/platform/Attribution.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

// The current context's instances.
struct Instances {
    std::map<std::string, std::unique_ptr<Attribution>> all;
};

std::map<std::string, std::unique_ptr<Attribution>>& instances() {
    return Context::current().get<Instances>().all;
}

}  // namespace

Attribution::Attribution(std::string apiKey) : apiKey_(std::move(apiKey)) {}

Attribution& Attribution::getInstance(const std::string& apiKey) {
    auto& all = instances();
    auto found = all.find(apiKey);
    if (found != all.end()) return *found->second;
    // Reached only when the key is new, so an empty key is warned about once per context and not
    // on every lookup.
    if (apiKey.empty()) Log::warning("Attribution: no API key; connects cannot be attributed to the app");
    auto& slot = all[apiKey];
    // The constructor is private, so std::make_unique could not call it.
    slot.reset(new Attribution(apiKey));
    return *slot;
}

void Attribution::connect() {
    ++connects_;
    // The key is a secret of the build: it stays out of the log.
    Log::info("Attribution connect");
}

int Attribution::connectCount() {
    int count = 0;
    for (const auto& [key, instance] : instances()) count += instance->connects_;
    return count;
}

void Attribution::resetCounters() {
    // Only the counts are cleared; the instances stay, so references from getInstance remain
    // valid.
    for (auto& [key, instance] : instances()) instance->connects_ = 0;
}

}  // namespace Engine
