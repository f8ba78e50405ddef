/*
 * Averages frame figures over a second and draws the developer window. SecondAverages::add gathers
 * each frame's time and steps, and draw turns those averages and the session's current state into
 * key and value lines. It then has collectTree rebuild the node tree from the live scene and hands
 * both to the debug UI in one call.
 */
#include "app/DeveloperOverlay.h"

#include "app/GameSession.h"
#include "engine/render/DebugUi.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/core/GameModel.h"
#include "game/framework/views/DefaultUIViewsManager.h"

#include <cstdio>
#include <utility>

void SecondAverages::add(double nowSeconds, double frameMs, int steps) {
    if (!started_) {
        started_ = true;
        start_ = nowSeconds;
    }
    sumMs_ += frameMs;
    sumSteps_ += steps;
    ++frames_;
    // Adds at 0.0, 0.5 and 1.0 seconds with 10, 20 and 30 ms publish 60 / 3 = 20 ms on the third.
    // The frame just added is counted, so the divisions below never see zero.
    if (nowSeconds - start_ < 1.0) return;
    frameMs_ = sumMs_ / frames_;
    steps_ = static_cast<double>(sumSteps_) / frames_;
    ready_ = true;
    start_ = nowSeconds;
    sumMs_ = 0;
    sumSteps_ = 0;
    frames_ = 0;
}

void DeveloperOverlay::collectTree(GameSession& session) {
    tree_.clear();
    size_t used = 0;
    Engine::Scene* scene = session.runtime().scene();
    if (!scene) return;
    const auto visit = [&](const auto& self, const Engine::Node& node, int depth) -> void {
        // Strings from earlier draws are overwritten in place; the list grows only when a tree has
        // more nodes than any before it.
        if (used == labels_.size()) labels_.emplace_back();
        std::string& label = labels_[used++];
        label = node.name();
        if (!node.activeSelf()) label += "  (inactive)";
        // Generation 2 with index 5 becomes 2 * 4294967296 + 5 = 8589934597, so an index used
        // again under another generation gives another number.
        const Engine::ObjectId id = node.objectId();
        // The label is pointed at once every label is in place (the list may move them).
        tree_.push_back({{}, depth, (static_cast<uint64_t>(id.generation) << 32) | id.index});
        for (const auto& child : node.children()) self(self, *child, depth + 1);
    };
    for (const auto& root : scene->rootNodes()) visit(visit, *root, 0);
    // Both lists were filled in the same order, one label for each tree entry; strings left over
    // from a larger tree lie beyond this range.
    for (size_t i = 0; i < tree_.size(); ++i) tree_[i].label = labels_[i];
}

void DeveloperOverlay::draw(Engine::DebugUi& ui, GameSession& session) {
    std::vector<std::pair<std::string, std::string>> texts;
    auto add = [&texts](std::string key, std::string value) {
        texts.emplace_back(std::move(key), std::move(value));
    };
    char buffer[64];
    if (averages_.ready()) {
        std::snprintf(buffer, sizeof buffer, "%.2f ms (last second)", averages_.frameMs());
        add("frame", buffer);
        std::snprintf(buffer, sizeof buffer, "%.2f a frame (last second)", averages_.steps());
        add("steps", buffer);
    } else {
        add("frame", "-");
        add("steps", "-");
    }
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
    if (auto* views = dynamic_cast<GameFramework::Views::DefaultUIViewsManager*>(session.viewsManager())) {
        std::string open;
        for (const std::string& name : views->openViewNames()) open += (open.empty() ? "" : ", ") + name;
        add("open views", open.empty() ? "none" : open);
    }
    if (auto* scene = session.runtime().scene())
        add("delayed actions", std::to_string(scene->delayedActions().pendingCount()));
    // Built only when texts is complete, and texts lives until the window is drawn, so a line may
    // refer to its strings.
    std::vector<Engine::DebugUiLine> lines;
    for (const auto& [key, value] : texts) lines.push_back(Engine::DebugUiLine{key, value});
    collectTree(session);
    ui.overlayWindow("Skyling", lines, {12, 12}, "Scene nodes", tree_);
}
