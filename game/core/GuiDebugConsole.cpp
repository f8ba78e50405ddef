/*
 * Collects log messages for the run and draws the latest ones as one label. The installed sink
 * passes each message from Helper::Log to log(), which rebuilds logText, and onGui() hands that
 * text to the drawer. The messages and the drawer live in the engine context, so they outlast a
 * single console.
 */
#include "game/core/GuiDebugConsole.h"

#include "engine/core/Context.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"
#include "game/core/Helper.h"

#include <algorithm>

namespace {

struct ConsoleState {
    std::vector<std::string> messages;
    GuiDebugConsole::LabelDrawer drawer = nullptr;
};

ConsoleState& consoleState() {
    return Engine::Context::current().get<ConsoleState>();
}

}  // namespace

std::vector<std::string>& GuiDebugConsole::messages() {
    return consoleState().messages;
}

void GuiDebugConsole::describe(Engine::Fields& f) {
    f.field("fontSize", fontSize);
}

void GuiDebugConsole::log(const std::string& message) {
    std::vector<std::string>& all = messages();
    all.push_back(message);
    logText.clear();
    const size_t count = all.size();
    // With 30 messages the loop starts at 5; with 10 it starts at 0, as the unsigned subtraction
    // would wrap.
    for (size_t i = count > SHOW_MAX_MESSAGES ? count - SHOW_MAX_MESSAGES : 0; i < count; ++i) {
        logText += "\n\r";
        logText += all[i];
    }
}

void GuiDebugConsole::onGui() {
    // Draws nothing while no drawer is set.
    if (LabelDrawer drawer = consoleState().drawer) drawer(logText, fontSize);
}

void GuiDebugConsole::setLabelDrawer(LabelDrawer drawer) {
    consoleState().drawer = drawer;
}

void GuiDebugConsole::installLogSink() {
    Helper::setConsoleSink([](const std::string& message) {
        Engine::Scene* scene = Engine::Scene::active();
        // Without an active scene the message is not kept for the console.
        if (!scene) return;
        if (auto* console = scene->findObjectOfType<GuiDebugConsole>()) console->log(message);
    });
}
