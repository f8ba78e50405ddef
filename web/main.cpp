// The game in a browser page: the page's URL query takes the command line's
// options that make sense there (?language=de&seed=3&pref=KEY=TEXT&bot=1&levels=3
// &safe-area=120,60), the window runner plays on the canvas, and the page can
// read the state dump at any time.
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/StateDump.h"
#include "app/WindowRunner.h"
#include "engine/core/Log.h"
#include "engine/platform/CountingHapticDevice.h"
#include "engine/platform/JsonlAnalyticsService.h"
#include "engine/platform/web/WebPlatform.h"
#include "game/framework/haptics/VibrationsManager.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <malloc.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

// JavaScript inside: the formatter would break it.
// clang-format off
// "name\tvalue" lines of the URL query, and the page's own settings after them.
EM_JS(char*, skyling_page_arguments, (), {
    const lines = [];
    // No destructuring: Emscripten 3.1.6's JS minifier breaks it.
    new URLSearchParams(window.location.search).forEach(function(value, name) { lines.push(name + "\t" + value); });
    if (Module.skylingArguments) Module.skylingArguments().forEach(function(pair) { lines.push(pair[0] + "\t" + pair[1]); });
    const text = lines.join("\n");
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});

EM_JS(void, skyling_page_error, (const char* message), {
    if (Module.onFatalError) Module.onFatalError(UTF8ToString(message));
});

EM_JS(void, skyling_analytics_line, (const char* line), {
    const text = UTF8ToString(line);
    console.log("analytics: " + text);
    if (Module.onAnalyticsEvent) Module.onAnalyticsEvent(text);
});

EM_JS(void, skyling_run_ended, (int status), {
    if (Module.onRunEnded) Module.onRunEnded(status);
});

EM_JS(void, skyling_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});
// clang-format on

namespace {

// The command line's options that a page can take; flags take 1 or 0.
const std::set<std::string> PAGE_OPTIONS = {"language",  "seed",      "pref",  "levels",    "bot-adverts",
                                            "safe-area", "ads",       "scene", "analytics", "frames",
                                            "seconds",   "bot-human", "screen"};
// --headless steps as fast as it can without drawing, holding the page until
// the run ends: for measuring the step against the desktop's.
const std::set<std::string> PAGE_FLAGS = {"bot", "play", "headless"};

bool pageArguments(std::vector<std::string>& args, std::string& message) {
    char* text = skyling_page_arguments();
    const std::string all = text;
    std::free(text);
    args = {"skyling"};
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        const std::string line = all.substr(start, end - start);
        start = end + 1;
        const size_t tab = line.find('\t');
        const std::string name = line.substr(0, tab),
                          value = tab == std::string::npos ? "" : line.substr(tab + 1);
        if (name == "console") continue;  // the page's own (page.js)
        if (PAGE_FLAGS.count(name)) {
            if (value != "0") args.push_back("--" + name);
        } else if (PAGE_OPTIONS.count(name)) {
            args.push_back("--" + name);
            args.push_back(value);
        } else {
            message = "?" + name + ": not an option the page takes";
            return false;
        }
    }
    return true;
}

// Vibrates through the browser where it can, and counts for the state dump.
class PageHapticDevice final : public Engine::HapticDevice {
public:
    explicit PageHapticDevice(Engine::CountingHapticDevice& counts) : counts_(counts) {}
    void lightImpact() override {
        counts_.lightImpact();
        skyling_vibrate(10);
    }
    void mediumImpact() override {
        counts_.mediumImpact();
        skyling_vibrate(20);
    }
    void heavyImpact() override {
        counts_.heavyImpact();
        skyling_vibrate(40);
    }

private:
    Engine::CountingHapticDevice& counts_;
};

// Lives for the page: the dump can be read after the run has ended.
GameSession* g_session = nullptr;
std::string g_dump;

// Sets the run up from the page's query; nothing when it cannot start (said
// on the page).
GameSession* startSession() {
    std::vector<std::string> args;
    std::string message;
    RunOptions options;
    bool help = false;
    if (pageArguments(args, message)) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        if (parseCommandLine(static_cast<int>(argv.size()), argv.data(), options, message, help))
            message.clear();
    }
    if (!message.empty()) {
        Engine::Log::error(message);
        skyling_page_error(message.c_str());
        return nullptr;
    }
    // The page's own settings give the canvas's CSS size as --screen. The data
    // folder (the log) is in memory; preferences are in localStorage.
    options.dataDir = "/data";
    auto* session = new GameSession(options);
    if (session->start(message) != EXIT_OK) {
        Engine::Log::error(message);
        skyling_page_error(message.c_str());
        return session;  // the dump can still say what happened
    }
    session->analytics().setLineSink([](const std::string& line) { skyling_analytics_line(line.c_str()); });
    static PageHapticDevice haptics(session->haptics());
    GameFramework::Vibrations::VibrationsManager::setHapticDevice(&haptics);
    return session;
}

void runEnded(int status) {
    Engine::Log::info("The run has ended (status " + std::to_string(status) + ")");
    skyling_run_ended(status);
}

WindowRun* g_run = nullptr;

// One frame of the window run, at the browser's animation frame (and when
// the page is hidden or shown).
void frame(void*) {
    if (!g_run) return;
    Engine::WebPlatform::frameBegins();
    if (g_run->frame()) return;
    emscripten_cancel_main_loop();
    WindowRun* run = g_run;
    g_run = nullptr;
    runEnded(run->finish());
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void skyling_frame_now() {
    frame(nullptr);
}

int main() {
    // The page's engine state, with the browser's platform services; it
    // lives as long as the page, like the session and the run.
    static Engine::WebContext engine;
    g_session = startSession();
    if (!g_session || !g_session->fatalContentError().empty()) return EXIT_CONTENT;
    if (g_session->options().headless) {
        runEnded(runHeadless(*g_session));
        return EXIT_OK;
    }
    g_run = new WindowRun(*g_session);
    if (!g_run->start()) {
        runEnded(g_run->status());
        return g_run->status();
    }
    // The browser calls each frame (its animation frame, 0 fps asked); the
    // fixed 60 Hz steps inside are the window runner's, as on the desktop.
    emscripten_set_main_loop_arg(frame, nullptr, 0, 0);
    return EXIT_OK;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* skyling_dump_state() {
    g_dump = g_session ? stateDumpText(*g_session, {}) : std::string("null");
    return g_dump.c_str();
}

// dlmalloc's footprint high-water mark: the most of the wasm memory the heap
// has held at any time (the memory itself never shrinks).
extern "C" EMSCRIPTEN_KEEPALIVE double skyling_heap_peak() {
    return static_cast<double>(mallinfo().usmblks);
}
