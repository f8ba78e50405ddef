// Bytes as a content file: loaded as a scene and as a template beside the
// game's own content, and built the way the game builds a level scene. A
// rejected file must say which file, where in it and what is wrong; an
// accepted one is run for a few steps.
#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

const std::string SCENE = "FuzzScene";
constexpr int STEPS_RUN = 3;
const std::string TEMPLATE = "FuzzTemplate";
const std::string HOST = "FuzzHost";
const std::string SCENE_FILE = "scenes/" + SCENE + ".json";
const std::string TEMPLATE_FILE = "templates/" + TEMPLATE + ".json";
const std::string HOST_FILE = "scenes/" + HOST + ".json";
// A scene that copies the fuzzed template in, as a level places a template.
const std::string HOST_TEXT =
    R"({"nodes": [{"name": "Host"}, {"template": ")" + TEMPLATE + R"(", "name": "Copy"}]})";

std::unique_ptr<Engine::DesktopContext> g_engine;
std::unique_ptr<GameSession> g_session;
std::filesystem::path g_dataDir;

[[noreturn]] void finding(const std::string& what, const Engine::ContentError& e) {
    std::fprintf(stderr, "content fuzzer: %s\n  message: %s\n", what.c_str(), e.what());
    __builtin_trap();
}

bool pointsInto(const nlohmann::json& doc, const std::string& path) {
    try {
        const nlohmann::json::json_pointer pointer(path);
        if (doc.contains(pointer)) return true;
        // A value the data left out may be the problem: its object must exist.
        if (pointer.empty()) return false;
        const nlohmann::json::json_pointer parent = pointer.parent_pointer();
        return doc.contains(parent) && doc.at(parent).is_object();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// The message names one of the files that was given, a place that exists in
// it (the top for text that is not JSON) and a problem.
void checkMessage(const Engine::ContentError& e, const std::optional<nlohmann::json>& doc,
                  bool sceneAllowed) {
    const bool inScene = e.file() == SCENE_FILE, inTemplate = e.file() == TEMPLATE_FILE;
    // A template may bring in what makes the whole scene unplayable (a game
    // manager without its player): then the scene, as composed, is at fault.
    const bool hostComposition = !sceneAllowed && e.file() == HOST_FILE && e.jsonPath() == "/nodes";
    if (hostComposition) return;
    if (!(inTemplate || (inScene && sceneAllowed)))
        finding("the message names a file that was not at fault", e);
    if (e.problem().empty()) finding("the message says nothing of what is wrong", e);
    if (!doc) {
        if (!e.jsonPath().empty() || e.problem().rfind("invalid JSON at line ", 0) != 0)
            finding("text that is not JSON must be reported at the top with its line", e);
        return;
    }
    if (!pointsInto(*doc, e.jsonPath())) finding("the JSON path does not lead into the file", e);
}

void cleanUp() {
    g_session.reset();
    g_engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(g_dataDir, ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_engine = std::make_unique<Engine::DesktopContext>();
    Engine::Log::setEcho(false);
    g_dataDir =
        std::filesystem::temp_directory_path() / ("skyling-content-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(g_dataDir);
    std::filesystem::create_directories(g_dataDir);
    RunOptions options;
    options.headless = true;
    options.scene = "StartupScene";
    options.seed = 1;
    options.dataDir = g_dataDir.string();
    g_session = std::make_unique<GameSession>(options);
    std::string message;
    if (g_session->start(message) != EXIT_OK) {
        std::fprintf(stderr, "content fuzzer: the game's own content does not load: %s\n", message.c_str());
        std::abort();
    }
    std::atexit(cleanUp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::optional<nlohmann::json> doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        // Not JSON, or a number too large for a double: the loader must say so.
    }

    Engine::ContentLibrary& content = g_session->content();
    Engine::Runtime& runtime = g_session->runtime();
    // All three first: a cached scene holds the template it was built from.
    content.addTemplateText(TEMPLATE, text);
    content.addSceneText(SCENE, text);
    content.addSceneText(HOST, HOST_TEXT);

    for (const std::string& scene : {SCENE, HOST}) {
        try {
            runtime.loadSceneNow(scene);
        } catch (const Engine::ContentError& e) {
            checkMessage(e, doc, scene == SCENE);
            continue;
        }
        // What the loader accepts, the game must be able to run.
        for (int i = 0; i < STEPS_RUN; ++i) runtime.step();
    }
    Engine::Log::clearForTests();  // the log keeps every line of the run
    return 0;
}
