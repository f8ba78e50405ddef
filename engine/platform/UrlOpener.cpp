/*
 * Keeps links in a list held by the current context and, in System mode, also hands them to the
 * platform.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

namespace Engine {
namespace {

// The current context's links.
struct State {
    UrlOpener::Mode mode = UrlOpener::Mode::Record;
    std::vector<std::string> opened;
};

State& state() {
    return Context::current().get<State>();
}

}  // namespace

void UrlOpener::setMode(Mode mode) {
    state().mode = mode;
}

UrlOpener::Mode UrlOpener::mode() {
    return state().mode;
}

void UrlOpener::open(const std::string& url) {
    if (url.empty()) {
        Log::warning("UrlOpener: asked to open an empty link; nothing opened");
        return;
    }
    State& s = state();
    // Kept before the mode check and the system call, so a link the system fails to open stays
    // listed.
    s.opened.push_back(url);
    if (s.mode != Mode::System) return;
    std::string why;
    if (!PlatformServices::current().openUrl(url, why))
        Log::warning("UrlOpener: the system could not open " + url + ": " + why);
}

// A reference to the live list: later open() and clear() calls change it.
const std::vector<std::string>& UrlOpener::openedUrls() {
    return state().opened;
}

void UrlOpener::clear() {
    state().opened.clear();
}

}  // namespace Engine
