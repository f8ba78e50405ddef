/*
 * Parses a scripted operation call, searches a node tree for the button or paged control it means,
 * and works out the screen points to press or drag. The searches walk the tree parent first, so
 * the first match in that order wins. Positions come from UiLayout::compute at the time of the
 * call and are not kept, so ask again after the layout moves.
 */
#include "engine/ui/UiLookup.h"

#include "engine/scene/Node.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiElementLayout.h"
#include "engine/ui/UiLayout.h"

#include <charconv>
#include <cstdlib>

namespace Engine {

namespace {

template <class F>
void eachNode(const Node& root, F&& f) {
    f(root);
    for (const auto& child : root.children()) eachNode(*child, f);
}

// A drag of this share of a page, each way from the control's centre, turns one page.
constexpr float STROKE_HALF = 0.3f;

}  // namespace

bool UiLookup::parseOperationCall(std::string_view call, std::string& name, std::optional<int>& argument) {
    argument.reset();
    const size_t open = call.find('(');
    if (open == std::string_view::npos) {
        name.assign(call);
        return !call.empty() && call.find(')') == std::string_view::npos;
    }
    // The '(' just found means the call is not empty, so back() is valid. For "buy(3)", open is 3
    // and the size 6, so inside is the one character at index 4.
    if (open == 0 || call.back() != ')') return false;
    name.assign(call.substr(0, open));
    const std::string_view inside = call.substr(open + 1, call.size() - open - 2);
    if (inside.empty()) return true;
    int value = 0;
    const auto [end, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), value);
    // Text left over ("3x") and numbers too big for an int fail; name is already set by then, but
    // argument stays empty.
    if (ec != std::errc() || end != inside.data() + inside.size()) return false;
    argument = value;
    return true;
}

UiButton* UiLookup::findButton(const Node& root, std::string_view operation, std::optional<int> argument) {
    UiButton* fallback = nullptr;
    UiButton* found = nullptr;
    eachNode(root, [&](const Node& n) {
        // The walk cannot be stopped, so later nodes are passed over.
        if (found) return;
        for (const auto& c : n.components()) {
            auto* b = dynamic_cast<UiButton*>(c.get());
            if (!b || b->operation != operation) continue;
            if (argument && (!b->hasArgument() || b->argument != *argument)) continue;
            if (b->isActiveAndEnabled()) {
                found = b;
                return;
            }
            if (!fallback) fallback = b;
        }
    });
    return found ? found : fallback;
}

bool UiLookup::screenCentre(const Node& node, glm::vec2& point) {
    UiElementLayout layout;
    if (!UiLayout::compute(node, layout)) return false;
    point = layout.screenCentre();
    return true;
}

ScrollSnap* UiLookup::findScrollSnap(const Node& root, std::string_view nodeName) {
    ScrollSnap* found = nullptr;
    eachNode(root, [&](const Node& n) {
        if (found || (!nodeName.empty() && n.name() != nodeName)) return;
        found = n.getComponent<ScrollSnap>();
    });
    return found;
}

bool UiLookup::swipeToPage(const ScrollSnap& snap, int page, Swipe& out) {
    if (page < 0 || page >= snap.pageCount()) return false;
    UiElementLayout layout;
    if (!UiLayout::compute(*snap.node(), layout)) return false;
    const glm::vec2 centre = layout.screenCentre();
    // One page width along the control's own x axis, so a turned control is dragged along its
    // turn.
    const glm::vec2 pageVector = layout.screenVector({layout.rectSize.x, 0.0f});
    const int steps = page - snap.targetPage();
    // To a later page the content moves left: the finger goes from right to left.
    const glm::vec2 half = pageVector * (STROKE_HALF * (steps >= 0 ? 1.0f : -1.0f));
    // With a page vector of (1000, 0), going from page 1 to 3 gives two strokes from centre + 300
    // to centre - 300.
    out.from = centre + half;
    out.to = centre - half;
    out.strokes = std::abs(steps);
    return true;
}

}  // namespace Engine
