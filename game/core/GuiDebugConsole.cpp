#include "game/core/GuiDebugConsole.h"

#include "engine/content/Fields.h"
#include "engine/scene/Scene.h"
#include "game/core/Helper.h"

#include <algorithm>

std::vector<std::string> GuiDebugConsole::messages;

namespace {
GuiDebugConsole::LabelDrawer g_drawer = nullptr;
}

void GuiDebugConsole::describe(Engine::Fields& f) { f.field("fontSize", fontSize); }

void GuiDebugConsole::log(const std::string& message) {
    messages.push_back(message);
    logText.clear();
    const size_t count = messages.size();
    for (size_t i = count > SHOW_MAX_MESSAGES ? count - SHOW_MAX_MESSAGES : 0; i < count; ++i) {
        logText += "\n\r";
        logText += messages[i];
    }
}

void GuiDebugConsole::onGui() {
    if (g_drawer) g_drawer(logText, fontSize);
}

void GuiDebugConsole::setLabelDrawer(LabelDrawer drawer) { g_drawer = drawer; }

void GuiDebugConsole::installLogSink() {
    Helper::setConsoleSink([](const std::string& message) {
        Engine::Scene* scene = Engine::Scene::active();
        if (!scene) return;
        if (auto* console = scene->findObjectOfType<GuiDebugConsole>()) console->log(message);
    });
}
