/*
 * Counts every request in the current context, then either shows the platform's prompt or logs
 * that there is none; a different current context has its own count.
 */
#include "engine/platform/TrackingAuthorization.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

namespace Engine {
namespace {

// The current context's count.
struct Requests {
    int count = 0;
};

int& requests() {
    return Context::current().get<Requests>().count;
}

}  // namespace

void TrackingAuthorization::request() {
    // Counted before the platform is asked, so a request that is then ignored still shows in
    // requestCount().
    ++requests();
    if (PlatformServices::current().trackingPromptAvailable()) {
        PlatformServices::current().showTrackingPrompt();
        return;
    }
    // Every start asks: for the log file, not the player's terminal.
    Log::info(
        "Tracking authorization: this platform has no tracking-authorization prompt; the request is ignored");
}

bool TrackingAuthorization::promptAvailable() {
    return PlatformServices::current().trackingPromptAvailable();
}

int TrackingAuthorization::requestCount() {
    return requests();
}

void TrackingAuthorization::resetCounters() {
    requests() = 0;
}

}  // namespace Engine
