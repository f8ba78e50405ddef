#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Node;
class ScrollSnap;
class UiButton;

// Finding controls for scripted input: the runner presses where a button
// is, through the normal routing, so a covered or disabled control behaves
// as it would under a finger.
class UiLookup {
public:
    // "onClaimClick" or "onPage1ShopItemClick(3)"; false for a malformed call.
    static bool parseOperationCall(std::string_view call, std::string& name, std::optional<int>& argument);
    // A button under `root` (or on it) bound to `operation`, and to
    // `argument` when one is given. Prefers one on an active node.
    static UiButton* findButton(const Node& root, std::string_view operation, std::optional<int> argument);
    // The centre of a node's rectangle in screen pixels (from the bottom
    // left); false when the node is inactive or not under a canvas.
    static bool screenCentre(const Node& node, glm::vec2& point);
    // A paged control under `root` whose node has that name (any, for "").
    static ScrollSnap* findScrollSnap(const Node& root, std::string_view nodeName);

    // `strokes` drags from `from` to `to`, each turning the control by one
    // page, bring it from the page it is moving to, to `page`.
    struct Swipe {
        glm::vec2 from{0.0f};
        glm::vec2 to{0.0f};
        int strokes = 0;
    };
    // False when the page does not exist or the control is not laid out.
    static bool swipeToPage(const ScrollSnap& snap, int page, Swipe& out);
};

}  // namespace Engine
