#pragma once

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiOperationTarget.h"
#include "engine/ui/UiPointerDownHandler.h"

#include <algorithm>
#include <string>
#include <vector>

// A view behaviour that records what the UI calls on it, in order.
class RecordingView : public Engine::Behaviour,
                      public Engine::UiOperationTarget,
                      public Engine::UiPointerDownHandler {
public:
    std::vector<std::string> known;  // operations it has; empty: every name
    std::vector<std::string> calls;

    bool invokeOperation(std::string_view name, int argument, bool hasArgument) override {
        if (!known.empty() && std::find(known.begin(), known.end(), name) == known.end()) return false;
        calls.push_back(std::string(name) + (hasArgument ? "(" + std::to_string(argument) + ")" : ""));
        return true;
    }
    void onPointerDown(const Engine::UiPointerEvent&) override { calls.push_back("pointerDown"); }
};

// A behaviour that takes UI operations but has no area of its own.
class RecordingTarget : public Engine::Behaviour, public Engine::UiOperationTarget {
public:
    std::vector<std::string> calls;
    bool invokeOperation(std::string_view name, int argument, bool hasArgument) override {
        calls.push_back(std::string(name) + (hasArgument ? "(" + std::to_string(argument) + ")" : ""));
        return true;
    }
};

// A scene for UI tests on a screen of the given size. Nodes made between
// begin() and end() wake once their fields are set, as content would.
class UiTestScene {
public:
    explicit UiTestScene(int width = 1080, int height = 1920) {
        Engine::Screen::setSize(width, height);
        Engine::Input::reset();
    }
    ~UiTestScene() {
        scene.unloadAll();
        Engine::Screen::reset();
        Engine::Input::reset();
    }

    void begin() { scene.beginBuild(); }
    void end() { scene.endBuild(); }

    Engine::Node* canvas(const std::string& name, int order = 0, const char* layer = "Views") {
        Engine::Node* n = scene.createNode(name);
        auto* c = n->addComponent<Engine::Canvas>();
        c->sortingOrder = order;
        c->setSortingLayerName(layer);
        return n;
    }

    // A rectangle: anchors, pivot, anchored position and size in reference pixels.
    Engine::Node* rect(Engine::Node* parent, const std::string& name, glm::vec2 anchorMin,
                       glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
                       glm::vec2 pivot = {0.5f, 0.5f}) {
        Engine::Node* n = scene.createNode(name, parent);
        auto* r = n->addComponent<Engine::RectTransform>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->anchoredPosition = position;
        r->sizeDelta = size;
        r->pivot = pivot;
        return n;
    }
    // A rectangle of `size` centred at `position` from the canvas centre.
    Engine::Node* box(Engine::Node* parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        return rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }
    Engine::Node* fill(Engine::Node* parent, const std::string& name) {
        return rect(parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    }

    // Starts and updates the behaviours for some frames.
    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            scene.runStarts();
            scene.runUpdates();
            scene.runLateUpdates();
        }
    }

    Engine::Scene scene{"ui-test"};
};
