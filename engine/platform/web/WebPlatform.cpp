#include "engine/platform/web/WebPlatform.h"

#include "engine/core/Context.h"
#include "engine/platform/web/LocalStoragePreferenceStore.h"

#include <SDL.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

// Byte offsets (UTF-8) where Intl.Segmenter's Thai words begin, after the
// first; the count, or -1 where the browser has no segmenter.
EM_JS(int, skyling_thai_words, (const char* text, int length, uint32_t* out, int capacity), {
    if (typeof Intl === "undefined" || !Intl.Segmenter) return -1;
    if (!Module.skylingThaiSegmenter) Module.skylingThaiSegmenter = new Intl.Segmenter("th", {granularity: "word"});
    const source = UTF8ToString(text, length);
    let count = 0;
    let offset = 0;
    for (const part of Module.skylingThaiSegmenter.segment(source)) {
        if (offset > 0 && count < capacity) HEAPU32[(out >> 2) + count++] = offset;
        offset += lengthBytesUTF8(part.segment);
    }
    return count;
});

// Resolves the next frame: at the browser's animation frame, or at once when
// the page is hidden or shown (no frames come while it is hidden, and the
// pause must be seen then).
EM_ASYNC_JS(void, skyling_wait_for_frame, (), {
    await new Promise((resolve) => {
        const hidden = () => document.hidden || Module.skylingPageHidden === true;
        // A change not yet seen by the game is taken at once.
        if (hidden() !== (Module.skylingReportedHidden === true)) {
            resolve();
            return;
        }
        const done = () => {
            document.removeEventListener("visibilitychange", done);
            window.removeEventListener("pagehide", done);
            window.removeEventListener("pageshow", done);
            resolve();
        };
        document.addEventListener("visibilitychange", done);
        window.addEventListener("pagehide", done);
        window.addEventListener("pageshow", done);
        requestAnimationFrame(done);
    });
});

// 1 when the page is hidden or being left, 0 when it shows.
EM_JS(int, skyling_page_hidden, (), {
    if (Module.skylingPageHidden === undefined) {
        Module.skylingPageHidden = false;
        window.addEventListener("pagehide", () => { Module.skylingPageHidden = true; });
        window.addEventListener("pageshow", () => { Module.skylingPageHidden = false; });
    }
    Module.skylingReportedHidden = document.hidden || Module.skylingPageHidden;
    return Module.skylingReportedHidden ? 1 : 0;
});

// 0 when a new window (tab) took the link, else the reason (malloc'd).
EM_JS(char*, skyling_open_url, (const char* url), {
    let why = "";
    try {
        if (!window.open(UTF8ToString(url), "_blank", "noopener")) why = "the browser blocked the new window";
    } catch (e) {
        why = String(e && e.message || e);
    }
    if (!why) return 0;
    const size = lengthBytesUTF8(why) + 1;
    const buffer = _malloc(size);
    stringToUTF8(why, buffer, size);
    return buffer;
});

// The first of navigator.languages (malloc'd), or nothing.
EM_JS(char*, skyling_preferred_language, (), {
    const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
    const text = String(list[0] || "");
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});

EM_JS(void, skyling_first_frame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

namespace Engine {
namespace {

std::string take(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

void pushAppEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

}  // namespace

bool WebPlatform::openUrl(const std::string& url, std::string& why) {
    char* problem = skyling_open_url(url.c_str());
    if (!problem) return true;
    why = take(problem);
    return false;
}

std::string WebPlatform::preferredLocale() const {
    return take(skyling_preferred_language());
}

PlatformServices::FontFile WebPlatform::findFont(const char* family, bool bold) {
    // The bundle's file names: the family without spaces, then the weight.
    std::string name;
    for (const char* c = family; *c; ++c)
        if (*c != ' ') name += *c;
    FontFile font;
    font.file = "/fonts/" + name + (bold ? "-Bold.ttf" : "-Regular.ttf");
    std::error_code ec;
    font.found = std::filesystem::is_regular_file(font.file, ec);
    return font;
}

std::unique_ptr<PreferenceStore> WebPlatform::openPreferenceStore(const std::filesystem::path&) {
    return std::make_unique<LocalStoragePreferenceStore>();
}

bool WebPlatform::findThaiWords(std::string_view text, std::vector<uint32_t>& starts) {
    starts.resize(text.size() + 1);
    const int count = skyling_thai_words(text.data(), static_cast<int>(text.size()), starts.data(),
                                         static_cast<int>(starts.size()));
    starts.resize(static_cast<size_t>(std::max(count, 0)));
    return count >= 0;
}

void WebPlatform::framePresented() {
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        skyling_first_frame();
    }
    skyling_wait_for_frame();
    // The same pause as a phone app sent to the background.
    const bool hidden = skyling_page_hidden() != 0;
    if (hidden != pageHidden_) {
        pageHidden_ = hidden;
        pushAppEvent(hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND);
    }
}

WebContext::WebContext() : context_(std::make_unique<Context>()) {
    PlatformServices::install(*context_, std::make_unique<WebPlatform>());
}

WebContext::~WebContext() = default;

}  // namespace Engine
