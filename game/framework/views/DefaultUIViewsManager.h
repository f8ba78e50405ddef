#pragma once

#include "engine/core/NameHash.h"
#include "engine/core/WeakRef.h"
#include "engine/render/SortingLayers.h"
#include "game/framework/views/UIViewsManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Behaviour;
class Camera;
class Node;
}  // namespace Engine

namespace GameFramework::Views {

// The view manager of one scene. A view is created from its template the
// first time it is opened and then only shown and hidden: opening makes it
// active, fills it and sets its animator's "Open" flag; closing clears the
// flag and deactivates it once the close animation has had its time (at once
// when it has no animator). Views opened without an order get the next number
// of a counter that only grows; a delayed open takes its number when its wait
// ends.
//
// Timed routines run on routineHost and end with it. They also do nothing if
// this manager has gone by then.
class DefaultUIViewsManager final : public UIViewsManager {
public:
    // The sorting layer views are drawn on and their animators' open flag.
    static constexpr int32_t VIEWS_SORTING_LAYER = Engine::SortingLayers::nameToId("Views");
    static constexpr int32_t VIEW_OPEN_ANIMATION_PARAMETER = Engine::nameHash("Open");

    DefaultUIViewsManager(Engine::Behaviour* routineHost, Engine::Camera* uiCamera);
    DefaultUIViewsManager(Engine::Behaviour* routineHost, Engine::Camera* uiCamera,
                          Engine::Node* viewsParent);
    ~DefaultUIViewsManager() override;
    DefaultUIViewsManager(const DefaultUIViewsManager&) = delete;
    DefaultUIViewsManager& operator=(const DefaultUIViewsManager&) = delete;

    // A name registered twice is a programming error.
    void addView(const std::string& viewKey, const Engine::TemplateRef& viewTemplate) override;
    UIView* getView(std::string_view viewKey) override;
    UIView* openView(const std::string& viewKey, std::shared_ptr<UIViewData> data,
                     std::shared_ptr<UIViewCallback> callback) override;
    UIView* openView(const std::string& viewKey, std::shared_ptr<UIViewData> data,
                     std::shared_ptr<UIViewCallback> callback, int sortingLayerOrder) override;
    void openViewDelayed(const std::string& viewKey, std::shared_ptr<UIViewData> data,
                         std::shared_ptr<UIViewCallback> callback, float waitTimeBeforeOpen) override;
    void openViewDelayed(const std::string& viewKey, std::shared_ptr<UIViewData> data,
                         std::shared_ptr<UIViewCallback> callback, float waitTimeBeforeOpen,
                         int sortingLayerOrder) override;
    void closeView(const std::string& viewKey, float closeAnimationLength) override;
    void closeViewDelayed(const std::string& viewKey, float waitTimeBeforeClose,
                          float closeAnimationLength) override;

    // Views made from now on are placed under this node (null: at the top level).
    void setViewsParent(Engine::Node* viewsParent);

    // --- for the state dump and tools -----------------------------------------
    bool isOpen(std::string_view viewKey) const;
    // The last automatic sorting order handed out (0 before the first).
    int32_t lastAutomaticOrder() const { return lastOrderInSortingLayer; }
    // The created views, by name: visitor(name, view, open).
    void forEachView(const std::function<void(const std::string&, UIView&, bool)>& visitor) const;
    // The names of the open views, in opening order.
    std::vector<std::string> openViewNames() const;

private:
    UIView* instanceOf(std::string_view viewKey) const;
    UIView* createView(const std::string& viewKey);
    bool inOpenViews(const UIView* view) const;
    void removeFromOpenViews(const UIView* view);
    // Starts `action` after `seconds` on the routine host, unless the host or
    // this manager is gone by then.
    void runLater(float seconds, std::function<void(DefaultUIViewsManager&)> action);
    void startDeactivation(UIView* view, float closeAnimationLength);

    std::map<std::string, Engine::TemplateRef, std::less<>> viewTemplates;
    std::map<std::string, Engine::WeakRef<UIView>, std::less<>> viewInstances;  // never removed
    std::vector<Engine::WeakRef<UIView>> openViews;
    Engine::WeakRef<Engine::Behaviour> routineHost;
    Engine::WeakRef<Engine::Camera> uiCamera;
    Engine::WeakRef<Engine::Node> viewsParent;
    bool hasViewsParent = false;
    int32_t lastOrderInSortingLayer = 0;
    // Routines hold this weakly: they do nothing once the manager is gone.
    std::shared_ptr<DefaultUIViewsManager*> self;
};

}  // namespace GameFramework::Views
