/*
 * Works out where UI elements are on the screen. canvasLayout() gives the root frame, and
 * childLayout() derives a child's frame from its parent's, adding anchors, animations, button
 * state, paging and clipping. compute() does this for a single node: it climbs to the root canvas,
 * then applies childLayout() back down the chain. Rectangles stay in unscaled reference pixels,
 * while scale, turn and sliding go into `toScreen`.
 */
#include "engine/ui/UiLayout.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiOpenAnimation.h"
#include "engine/ui/UiPulseAnimation.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

constexpr size_t MAX_DEPTH = 128;

glm::mat3 translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// Turn about z and scale, as the node's local transform gives them.
glm::mat3 turnAndScale(const Node& node, float extraScale) {
    // Only the turn in the screen plane is kept, read from where the x axis ends up. A quarter
    // turn sends it to (0, 1), so the angle is 90 degrees, m[0] is (0, scale.y's partner scale.x)
    // and m[1] is (-scale.y, 0).
    const glm::vec3 x = node.localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    const float angle = std::atan2(x.y, x.x);
    const float c = std::cos(angle), s = std::sin(angle);
    const glm::vec3 scale = node.localScale() * extraScale;
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
    return m;
}

glm::vec4 intersect(const glm::vec4& a, const glm::vec4& b) {
    // Boxes that don't overlap give a minimum above the maximum (0..100 with 150..200 gives
    // 150..100), which no point is inside of.
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

}  // namespace

bool UiElementLayout::contains(glm::vec2 screen) const {
    if (!insideClip(screen)) return false;
    // The point is taken back into the element's frame, so turned and scaled rectangles are tested
    // exactly, not by their bounding box.
    const glm::vec3 local = glm::inverse(toScreen) * glm::vec3(screen, 1.0f);
    const glm::vec2 rectMax = rectMin + rectSize;
    return local.x >= rectMin.x && local.y >= rectMin.y && local.x <= rectMax.x && local.y <= rectMax.y;
}

glm::vec4 UiElementLayout::screenBounds() const {
    const glm::vec2 corners[4] = {
        toScreenPoint(rectMin), toScreenPoint(rectMin + glm::vec2(rectSize.x, 0.0f)),
        toScreenPoint(rectMin + glm::vec2(0.0f, rectSize.y)), toScreenPoint(rectMin + rectSize)};
    glm::vec4 b(corners[0], corners[0]);
    for (const glm::vec2& c : corners)
        b = {std::min(b.x, c.x), std::min(b.y, c.y), std::max(b.z, c.x), std::max(b.w, c.y)};
    return b;
}

UiElementLayout UiLayout::canvasLayout(const Canvas& canvas) {
    UiElementLayout layout;
    layout.canvas = &canvas;
    layout.canvasScale = canvas.scaleFactor();
    layout.toScreen = glm::mat3(1.0f);
    layout.toScreen[0][0] = layout.canvasScale;
    layout.toScreen[1][1] = layout.canvasScale;
    layout.rectMin = glm::vec2(0.0f);
    layout.rectSize = canvas.size();
    if (const auto* open = canvas.node()->getComponent<UiOpenAnimation>();
        open && open->isActiveAndEnabled()) {
        // The whole canvas zooms about its centre and fades.
        const glm::vec2 centre = layout.rectSize * 0.5f + open->offset();
        glm::mat3 zoom(1.0f);
        zoom[0][0] = zoom[1][1] = open->scale();
        // Read from the right: the centre goes to the origin, is scaled there and moves back with
        // the offset. At scale 0.5 and no offset, the left edge of a canvas 1000 wide lands at
        // 250.
        layout.toScreen = layout.toScreen * translation(centre) * zoom * translation(-layout.rectSize * 0.5f);
        layout.alpha = open->alpha();
        layout.interactable = !open->blocksInput();
    }
    return layout;
}

UiElementLayout UiLayout::childLayout(const Node& parentNode, const UiElementLayout& parent,
                                      const Node& child, int activeIndex) {
    // Starts as a copy, so clip, alpha, tint, input state and canvas pass down. The page stride is
    // cleared because it is meant for the content's direct children alone.
    UiElementLayout out = parent;
    out.pageStride = 0.0f;
    // A page of a paged control sits in its own slot, beside its siblings.
    glm::vec2 parentMin = parent.rectMin;
    // With pages 800 wide, the third active page (index 2) starts 1600 to the right.
    if (parent.pageStride > 0.0f) parentMin.x += parent.pageStride * static_cast<float>(activeIndex);

    float extraScale = 1.0f;
    glm::vec2 extraOffset(0.0f);
    const UiOpenAnimation* open = child.getComponent<UiOpenAnimation>();
    if (open && open->isActiveAndEnabled()) {
        extraScale = open->scale();
        extraOffset = open->offset();
        out.alpha *= open->alpha();
        out.interactable = out.interactable && !open->blocksInput();
    }
    if (const auto* pulse = child.getComponent<UiPulseAnimation>(); pulse && pulse->isActiveAndEnabled())
        extraScale *= pulse->scale();
    if (const auto* button = child.getComponent<UiButton>(); button && button->isActiveAndEnabled()) {
        // Comes after the open animation, so that a button in a view that blocks input gets its
        // disabled colour.
        const Color32 c = button->tint(out.interactable);
        out.tint *= glm::vec4(c.r, c.g, c.b, c.a) / 255.0f;
        if (button->pressed()) extraScale *= UiButton::PRESSED_SCALE;
    }

    glm::vec2 pivotPoint;
    if (const auto* rect = child.getComponent<RectTransform>()) {
        // For a parent 1000 wide starting at 0, anchors and pivot at 0.5, sizeDelta 200 and
        // position 10: the span is 0, the width 200, the pivot point 510 and the left edge 410.
        // With anchors 0 and 1, sizeDelta -40 and position 0, the width is 960 and the left edge
        // 20.
        const glm::vec2 anchorLow = parentMin + parent.rectSize * rect->anchorMin;
        const glm::vec2 anchorHigh = parentMin + parent.rectSize * rect->anchorMax;
        const glm::vec2 span = anchorHigh - anchorLow;
        out.rectSize = span + rect->sizeDelta;
        pivotPoint = anchorLow + span * rect->pivot + rect->anchoredPosition + extraOffset;
        out.rectMin = pivotPoint - out.rectSize * rect->pivot;
    } else {
        // Without a RectTransform the child fills its parent and turns about its centre.
        out.rectSize = parent.rectSize;
        out.rectMin = parentMin + extraOffset;
        pivotPoint = out.rectMin + out.rectSize * 0.5f;
    }
    // Turns and scales about the pivot point, which therefore stays where it is.
    out.toScreen = parent.toScreen * translation(pivotPoint) * turnAndScale(child, extraScale) *
                   translation(-pivotPoint);

    if (const auto* snap = parentNode.getComponent<ScrollSnap>(); snap && snap->contentNode() == &child) {
        // The content slides by whole pages of the control's width.
        const float pageWidth = parent.rectSize.x;
        // At position 1.5 with pages 800 wide, the content is moved 1200 to the left.
        out.toScreen = out.toScreen * translation({-snap->position() * pageWidth, 0.0f});
        out.pageStride = pageWidth;
    }
    if (const auto* snap = child.getComponent<ScrollSnap>(); snap && snap->clip) {
        // Needs the final `toScreen`, so it comes last. The clip is an upright box: a turned
        // control clips to its bounding box.
        out.clip = intersect(out.clip, out.screenBounds());
    }
    return out;
}

// Returns false, leaving `out` untouched, when the node or one above it is inactive or no active
// canvas is found within MAX_DEPTH nodes.
bool UiLayout::compute(const Node& node, UiElementLayout& out) {
    std::array<const Node*, MAX_DEPTH> chain{};
    size_t depth = 0;
    const Canvas* root = nullptr;
    size_t rootDepth = 0;
    for (const Node* n = &node; n && depth < MAX_DEPTH; n = n->parent()) {
        if (!n->activeSelf()) return false;
        chain[depth++] = n;
        if (auto* c = n->getComponent<Canvas>(); c && c->isActiveAndEnabled()) {
            // Overwritten on the way up, so the outermost canvas wins and a nested one is laid out
            // as an ordinary child.
            root = c;
            rootDepth = depth;
        }
    }
    if (!root) return false;
    // The chain above the root canvas must be active too.
    for (const Node* n = chain[rootDepth - 1]->parent(); n; n = n->parent())
        if (!n->activeSelf()) return false;

    UiElementLayout layout = canvasLayout(*root);
    // For the chain button, panel, canvas, rootDepth is 3: the first pass places the panel in the
    // canvas, the second the button in the panel.
    for (size_t i = rootDepth - 1; i > 0; --i) {
        const Node& parent = *chain[i];
        const Node& child = *chain[i - 1];
        int activeIndex = 0;
        for (const auto& sibling : parent.children()) {
            if (sibling.get() == &child) break;
            // Inactive siblings take no page slot, so they are not counted.
            if (sibling->activeSelf()) ++activeIndex;
        }
        layout = childLayout(parent, layout, child, activeIndex);
    }
    out = layout;
    return true;
}

}  // namespace Engine
