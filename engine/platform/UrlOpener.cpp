#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace Engine {
namespace {

struct State {
    UrlOpener::Mode mode = UrlOpener::Mode::Record;
    std::vector<std::string> opened;
};

State& state() {
    static State s;
    return s;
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
    s.opened.push_back(url);
    if (s.mode != Mode::System) return;
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::warning("UrlOpener: the system could not open " + url + ": " + SDL_GetError());
}

const std::vector<std::string>& UrlOpener::openedUrls() {
    return state().opened;
}

void UrlOpener::clear() {
    state().opened.clear();
}

}  // namespace Engine
