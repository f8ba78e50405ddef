#pragma once

#include "engine/scene/Behaviour.h"
#include "game/framework/views/UIViewCallback.h"
#include "game/framework/views/UIViewData.h"
#include "game/framework/views/ViewParts.h"

#include <memory>
#include <string_view>

namespace GameFramework::Views {

// Base of every view: fills itself from its data and keeps its callback.
// The data and the callback are shared: a view keeps the handler serving it
// alive for as long as it holds it. A data object of the wrong class or a
// callback that lacks the view's interface is a programming error.
class UIView : public Engine::Behaviour {
public:
    virtual void refreshPresentation(std::shared_ptr<UIViewData> data,
                                     std::shared_ptr<UIViewCallback> callback) = 0;

    // The view's operations and widgets, listed once.
    virtual void declareParts(ViewParts& parts) = 0;

    // The view's widgets by field name (for the state dump and the tools).
    using WidgetVisitor = ViewParts::WidgetVisitor;
    void forEachWidget(const WidgetVisitor& visit) const {
        ViewParts parts(visit);
        // Listing widgets changes nothing; the list is the one operations are found in.
        const_cast<UIView*>(this)->declareParts(parts);
    }
    // Runs the declared operation of that name; false when there is none.
    bool invokeDeclaredOperation(std::string_view name, int argument, bool hasArgument) {
        ViewParts parts(name, argument, hasArgument);
        declareParts(parts);
        return parts.ran();
    }
};

}  // namespace GameFramework::Views
