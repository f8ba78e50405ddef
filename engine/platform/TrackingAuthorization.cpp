#include "engine/platform/TrackingAuthorization.h"

#include "engine/core/Log.h"

namespace Engine {
namespace {

int g_requests = 0;

}  // namespace

void TrackingAuthorization::request() {
    ++g_requests;
    // Every start asks: for the log file, not the player's terminal.
    Log::info(
        "Tracking authorization: this platform has no tracking-authorization prompt; the request is ignored");
}

bool TrackingAuthorization::promptAvailable() {
    return false;
}

int TrackingAuthorization::requestCount() {
    return g_requests;
}

void TrackingAuthorization::resetCounters() {
    g_requests = 0;
}

}  // namespace Engine
