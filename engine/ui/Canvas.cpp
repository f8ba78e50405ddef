/*
 * Scales screen-space canvases and puts them in drawing order. Canvases enter a list kept in the
 * current context when enabled and leave it when disabled or destroyed; collectSorted filters that
 * list by scene, drops nested canvases and sorts the rest with drawnBelow. The scale is worked out
 * from the Screen size on each call, so nothing needs refreshing after a resize.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Context.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine {

namespace {

// The current context's enabled canvases.
struct Canvases {
    std::vector<Canvas*> enabled;
    // Starts at 1, which leaves 0 to canvases that were never enabled.
    uint64_t nextEnableSequence = 1;
};

std::vector<Canvas*>& enabledCanvases() {
    return Context::current().get<Canvases>().enabled;
}

// Removing a canvas that is not listed does nothing, so the destructor may follow onDisable.
void unregister(Canvas* canvas) {
    auto& list = enabledCanvases();
    list.erase(std::remove(list.begin(), list.end(), canvas), list.end());
}

const char* scaleModeName(Canvas::ScaleMode mode) {
    switch (mode) {
        case Canvas::ScaleMode::Expand:
            return "expand";
        case Canvas::ScaleMode::Shrink:
            return "shrink";
        case Canvas::ScaleMode::MatchWidthOrHeight:
            return "matchWidthOrHeight";
    }
    return "expand";
}

}  // namespace

Canvas::~Canvas() {
    unregister(this);
}

void Canvas::describe(Fields& f) {
    // The layer is exchanged by name while the canvas stores the id; a rejected name leaves the
    // old id in place.
    std::string layer(SortingLayers::idToName(sortingLayerId_));
    f.field("sortingLayerName", layer);
    if (auto id = SortingLayers::find(layer))
        sortingLayerId_ = *id;
    else
        f.reject("sortingLayerName", "no sorting layer is named \"" + layer + "\"");
    f.field("sortingOrder", sortingOrder);
    f.field("referenceResolution", referenceResolution);
    // Written as a negation so that NaN is rejected too. scaleFactor divides by both sides.
    if (!(referenceResolution.x > 0.0f) || !(referenceResolution.y > 0.0f)) {
        f.reject("referenceResolution", "both sides must be above 0");
        referenceResolution = {1080.0f, 1920.0f};
    }
    std::string mode = scaleModeName(scaleMode);
    f.field("scaleMode", mode);
    if (mode == "expand")
        scaleMode = ScaleMode::Expand;
    else if (mode == "shrink")
        scaleMode = ScaleMode::Shrink;
    else if (mode == "matchWidthOrHeight")
        scaleMode = ScaleMode::MatchWidthOrHeight;
    else
        f.reject("scaleMode", "expected expand, shrink or matchWidthOrHeight, got \"" + mode + "\"");
    f.field("matchWidthOrHeight", matchWidthOrHeight);
    if (!(matchWidthOrHeight >= 0.0f && matchWidthOrHeight <= 1.0f)) {
        f.reject("matchWidthOrHeight", "expected 0 (width) .. 1 (height)");
        // 1.5 becomes 1 and -2 becomes 0. Infinity and NaN become 0, since clamp would let NaN
        // through.
        matchWidthOrHeight =
            std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.0f, 0.0f, 1.0f);
    }
}

void Canvas::onEnable() {
    // A fresh number each time, so a canvas that is disabled and enabled again moves above its
    // equals.
    enableSequence_ = Context::current().get<Canvases>().nextEnableSequence++;
    enabledCanvases().push_back(this);
}

void Canvas::onDisable() {
    unregister(this);
}

void Canvas::setSortingLayerId(int32_t id) {
    assert(id >= 0 && id < SortingLayers::count() && "unknown sorting layer");
    sortingLayerId_ = id;
}

bool Canvas::setSortingLayerName(std::string_view name) {
    auto id = SortingLayers::find(name);
    if (!id) return false;
    sortingLayerId_ = *id;
    return true;
}

// For a 1080 x 2400 screen and a 1080 x 1920 reference the scales are 1 and 1.25: Expand gives 1,
// Shrink 1.25.
float Canvas::scaleFactor() const {
    const float widthScale = static_cast<float>(Screen::width()) / referenceResolution.x;
    const float heightScale = static_cast<float>(Screen::height()) / referenceResolution.y;
    switch (scaleMode) {
        case ScaleMode::Expand:
            return std::min(widthScale, heightScale);
        case ScaleMode::Shrink:
            return std::max(widthScale, heightScale);
        case ScaleMode::MatchWidthOrHeight:
            // In logarithms, double and half cancel out: scales 2 and 0.5 at a match of 0.5 give
            // 1, where a plain average gives 1.25.
            return std::exp2(std::lerp(std::log2(widthScale), std::log2(heightScale), matchWidthOrHeight));
    }
    return widthScale;
}

// With Shrink at a factor of 1.25, a 1080 x 2400 screen is 864 x 1920 reference pixels.
glm::vec2 Canvas::size() const {
    return glm::vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) /
           scaleFactor();
}

bool Canvas::drawnBelow(const Canvas& a, const Canvas& b) {
    if (a.sortingLayerId_ != b.sortingLayerId_) return a.sortingLayerId_ < b.sortingLayerId_;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Sequence numbers differ among the enabled canvases of a context, so the sort has no ties.
    return a.enableSequence_ < b.enableSequence_;
}

Canvas* Canvas::rootCanvasOf(const Node& node) {
    Canvas* found = nullptr;
    for (const Node* n = &node; n; n = n->parent()) {
        // The walk goes on after a hit, so the outermost canvas overwrites the inner ones.
        if (auto* c = n->getComponent<Canvas>(); c && c->isActiveAndEnabled()) found = c;
    }
    return found;
}

void Canvas::collectSorted(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : enabledCanvases()) {
        // The list spans all scenes of the context. Activity is asked again because a canvas stays
        // listed until its own onDisable has run.
        if (c->scene() != &scene || !c->isActiveAndEnabled()) continue;
        bool nested = false;
        for (const Node* n = c->node()->parent(); n && !nested; n = n->parent()) {
            // A disabled outer canvas does not count, so the inner one is then collected as a
            // root.
            if (auto* outer = n->getComponent<Canvas>(); outer && outer->isActiveAndEnabled()) nested = true;
        }
        if (!nested) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return drawnBelow(*a, *b); });
}

}  // namespace Engine
