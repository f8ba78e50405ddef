#pragma once

#include <glm/glm.hpp>

#include <string>

namespace Engine {
class Scene;
class ScrollSnap;
}  // namespace Engine

// Finds, for the input script, where on the screen a view, one of its bound
// controls or one of its paged controls is: the script then presses there
// through the normal event routing.
class UiTargets {
public:
    // "home_view" (the centre of the view's root rect) or
    // "shop_view.onPage1ShopItemClick(3)" (the centre of the button bound to
    // that operation and argument). False with a message when there is none,
    // and when the control is not shown (`hidden` then set): a press there
    // would reach whatever lies beneath it.
    static bool find(const Engine::Scene& scene, const std::string& target, glm::vec2& screenPoint,
                     std::string& error, bool* hidden = nullptr);
    // "shop_view.shopScrollSnap": the paged control in that view's field.
    static Engine::ScrollSnap* findScrollSnap(const Engine::Scene& scene, const std::string& target,
                                              glm::vec2& centre, float& pageWidth, std::string& error);
};
