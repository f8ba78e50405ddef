/*
 * Makes one UI element per label at start, then moves, scales, shows or hides it in lateUpdate by
 * where the main camera projects its world point. start fills made_ and worldPoints_ in step, so
 * one index serves both. Without a Canvas on the same node or a template nothing is made, and
 * lateUpdate returns at once. anyShown_ carries over between frames, so that labels still showing
 * get hidden before the far-away shortcut takes over.
 */
#include "game/visuals/WorldLabelsScript.h"

#include "engine/content/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraFocus.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>

namespace Skyling::Visuals {

namespace {
// How much of a label shows over the character.
constexpr float FADED_ALPHA = 0.25f;

// Walks the whole subtree, parents first. The pointers are borrowed from the nodes, so they hold
// only as long as the label's nodes do.
void collectGraphics(Engine::Node* node, std::vector<Engine::UiGraphic*>& out) {
    for (const auto& c : node->components())
        if (auto* g = dynamic_cast<Engine::UiGraphic*>(c.get())) out.push_back(g);
    for (size_t i = 0; i < node->childCount(); ++i) collectGraphics(node->child(i), out);
}
}  // namespace

// Works from the stored template alpha and not the current colour, so repeated fading does not add
// up: 200 becomes 50, then 200 again. The cast cuts off fractions, so 255 fades to 63.
void WorldLabelsScript::setFaded(Made& made, bool faded) {
    if (made.faded == faded) return;
    made.faded = faded;
    for (size_t k = 0; k < made.graphics.size(); ++k)
        made.graphics[k]->color.a =
            static_cast<uint8_t>(static_cast<float>(made.alphas[k]) * (faded ? FADED_ALPHA : 1.0f));
}

void WorldLabelsScript::describe(Engine::Fields& f) {
    f.field("labelTemplate", labelTemplate);
    f.structList("labels", labels, [](Engine::Fields& lf, Label& label) {
        lf.field("text", label.text);
        lf.field("position", label.position);
        lf.field("icon", label.icon);
        if (!label.icon.empty() && !Engine::UiShapes::find(label.icon))
            lf.reject("icon", "unknown shape \"" + label.icon + "\"");
    });
    f.field("referenceDistance", referenceDistance);
    f.field("minScale", minScale);
    f.field("maxScale", maxScale);
    f.field("maxDistance", maxDistance);
}

void WorldLabelsScript::start() {
    canvas_ = node()->getComponent<Engine::Canvas>();
    if (!canvas_ || !labelTemplate) {
        Engine::Log::error("WorldLabelsScript on " + node()->name() + ": needs a Canvas and a labelTemplate");
        return;
    }
    for (const Label& label : labels) {
        Engine::Node* made = Engine::instantiate(labelTemplate, node());
        if (Engine::Node* text = made->find("Text"))
            if (auto* t = text->getComponent<Engine::UiText>()) t->setText(label.text);
        if (Engine::Node* icon = made->find("Icon")) {
            const auto shape = Engine::UiShapes::find(label.icon);
            if (shape && !label.icon.empty()) {
                if (auto* image = icon->getComponent<Engine::UiImage>()) image->shape = *shape;
            } else {
                icon->setActive(false);
            }
        }
        made->setActive(false);
        // Converted once: moving this node later would leave the labels at their old world points.
        worldPoints_.push_back(node()->transformPoint(label.position));
        // made_ is still empty for the first label, which therefore sets the minimum itself; the
        // initial 0 would otherwise count as a label's z.
        nearestZ_ = made_.empty() ? worldPoints_.back().z : std::min(nearestZ_, worldPoints_.back().z);
        Made entry;
        entry.node = made;
        collectGraphics(made, entry.graphics);
        for (const Engine::UiGraphic* g : entry.graphics) entry.alphas.push_back(g->color.a);
        made_.push_back(std::move(entry));
    }
    lateUpdate();
}

void WorldLabelsScript::lateUpdate() {
    if (!canvas_ || made_.empty()) return;
    Engine::Camera* camera = Engine::Camera::main();
    if (camera && canvas_->worldCamera() != camera) canvas_->setWorldCamera(camera);
    // Most of a level is far from its labels: nothing to place there.
    const bool inReach = camera && camera->node()->position().z > nearestZ_ - 1.2f * maxDistance;
    // With the nearest label at z = 200 and maxDistance 80, the camera is in reach beyond z = 104.
    // On leaving that range the loop runs once more to hide what was showing.
    if (!inReach && !anyShown_) return;
    anyShown_ = false;
    const float scaleFactor = canvas_->scaleFactor();
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    for (size_t i = 0; i < made_.size(); ++i) {
        Engine::Node* made = made_[i].node;
        bool shown = false;
        if (inReach) {
            const glm::vec3 screen = camera->worldToScreenPoint(worldPoints_[i]);
            // Off the screen by more than a label's width, it is hidden.
            const float margin = 0.2f * width;
            shown = screen.z > camera->nearClip && screen.z < maxDistance && screen.x > -margin &&
                    screen.x < width + margin && screen.y > -margin && screen.y < height + margin;
            if (shown) {
                auto* rect = made->getComponent<Engine::RectTransform>();
                // With both anchors on the parent's (0, 0) corner, the position counts from there
                // in canvas units: pixel 600 at a scale factor of 2 is 300.
                rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
                rect->anchoredPosition = glm::vec2(screen) / scaleFactor;
                // With the defaults, a depth of 40 gives 0.5, a depth of 10 gives 2 and is held at
                // 1.2. minScale must not exceed maxScale, which std::clamp requires.
                const float scale = std::clamp(referenceDistance / screen.z, minScale, maxScale);
                made->setLocalScale({scale, scale, 1.0f});
                // Over the character it lets it show through.
                const glm::vec2 half = rect->sizeDelta * (0.5f * scale * scaleFactor);
                bool covers = false;
                for (const Engine::CameraFocus* focus : Engine::CameraFocus::all()) {
                    const glm::vec3 at = camera->worldToScreenPoint(focus->worldPoint());
                    const float reach = 0.04f * width;  // about the character's half width on screen
                    covers = covers || (at.z > 0.0f && std::fabs(at.x - screen.x) < half.x + reach &&
                                        std::fabs(at.y - screen.y) < half.y + 2.5f * reach);
                }
                setFaded(made_[i], covers);
            }
        }
        if (made->activeSelf() != shown) made->setActive(shown);
        anyShown_ = anyShown_ || shown;
    }
}

}  // namespace Skyling::Visuals
