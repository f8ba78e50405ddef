#include "app/DeveloperOverlay.h"

#include "app/GameSession.h"
#include "engine/render/DebugUi.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/core/GameModel.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

void DeveloperOverlay::draw(Engine::DebugUi& ui, GameSession& session) const {
    std::vector<std::pair<std::string, std::string>> texts;
    auto add = [&texts](std::string key, std::string value) { texts.emplace_back(std::move(key), std::move(value)); };
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f ms", frameMs_);
    add("frame", buffer);
    add("steps", std::to_string(steps_));
    add("scene", session.runtime().sceneName());
    if (auto* model = session.model()) {
        add("level state", std::string(toString(model->levelState)));
        const auto& p = model->player;
        add("balloons", std::to_string(p.collectedBalloons));
        add("gems", std::to_string(p.collectedGems));
        add("grounded", p.isGrounded ? "yes" : "no");
        std::snprintf(buffer, sizeof buffer, "%.1f %%", p.distanceTravelledPercentage);
        add("progress", buffer);
        add("multiplier", std::to_string(p.levelEndMultiplier));
    }
    if (auto* scene = session.runtime().scene())
        add("delayed actions", std::to_string(scene->delayedActions().pendingCount()));
    std::vector<Engine::DebugUiLine> lines;
    for (const auto& [key, value] : texts) lines.push_back(Engine::DebugUiLine{key, value});
    ui.overlayWindow("Skyling", lines, {12, 12});
}
