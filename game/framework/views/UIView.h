#pragma once

#include "engine/scene/Behaviour.h"
#include "game/framework/views/UIViewCallback.h"
#include "game/framework/views/UIViewData.h"

#include <functional>
#include <memory>
#include <string_view>

namespace GameFramework::Views {

// Base of every view: fills itself from its data and keeps its callback.
// The data and the callback are shared: a view keeps the handler serving it
// alive for as long as it holds it. A data object of the wrong class or a
// callback that lacks the view's interface is a programming error.
class UIView : public Engine::Behaviour {
public:
    virtual void refreshPresentation(std::shared_ptr<UIViewData> data, std::shared_ptr<UIViewCallback> callback) = 0;

    // The view's widgets by field name (for the state dump and the tools).
    using WidgetVisitor = std::function<void(std::string_view fieldName, const Engine::Component* widget)>;
    virtual void forEachWidget(const WidgetVisitor& visit) const = 0;
};

}  // namespace GameFramework::Views
