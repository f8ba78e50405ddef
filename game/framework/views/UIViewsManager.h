/*
 * Lets callers drive views by name without knowing how they are built or hidden. A name has to be
 * registered with addView before it can be opened; opening passes the view its data and callback,
 * and closing takes the length of its close animation in seconds.
 */
#pragma once

#include "engine/scene/TemplateRef.h"
#include "game/framework/views/UIView.h"

#include <memory>
#include <string>
#include <string_view>

namespace GameFramework::Views {

// Creates, shows, layers and hides the views of a scene by name.
class UIViewsManager {
public:
    virtual ~UIViewsManager() = default;
    virtual void addView(const std::string& viewKey, const Engine::TemplateRef& viewTemplate) = 0;
    // Looked up without building a string: it is asked every frame of play.
    virtual UIView* getView(std::string_view viewKey) = 0;
    // DefaultUIViewsManager returns null when the view cannot be created, so check the result
    // before use.
    virtual UIView* openView(const std::string& viewKey, std::shared_ptr<UIViewData> data,
                             std::shared_ptr<UIViewCallback> callback) = 0;
    // Takes the caller's order in the layer instead of the next automatic one.
    virtual UIView* openView(const std::string& viewKey, std::shared_ptr<UIViewData> data,
                             std::shared_ptr<UIViewCallback> callback, int sortingLayerOrder) = 0;
    virtual void openViewDelayed(const std::string& viewKey, std::shared_ptr<UIViewData> data,
                                 std::shared_ptr<UIViewCallback> callback, float waitTimeBeforeOpen) = 0;
    virtual void openViewDelayed(const std::string& viewKey, std::shared_ptr<UIViewData> data,
                                 std::shared_ptr<UIViewCallback> callback, float waitTimeBeforeOpen,
                                 int sortingLayerOrder) = 0;
    virtual void closeView(const std::string& viewKey, float closeAnimationLength) = 0;
    // The two times add up: a wait of 2 and an animation of 0.5 hide an animated view after about
    // 2.5 seconds.
    virtual void closeViewDelayed(const std::string& viewKey, float waitTimeBeforeClose,
                                  float closeAnimationLength) = 0;
};

}  // namespace GameFramework::Views
