/*
 * Registered templates become scene views on their first opening, and later openings reuse the
 * same instance. openView resolves the name through instanceOf or createView, sets the drawing
 * order, then fills, activates and records the view in openViews; closeView undoes this.
 * Membership in openViews, not the active state of the node, decides whether a view counts as
 * open, and the two differ while a close animation plays. Delayed calls go through runLater and
 * re-enter the public methods by name, so they act on the state found when the wait ends.
 */
#include "game/framework/views/DefaultUIViewsManager.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace GameFramework::Views {

// self holds the address of this manager, and pending routines reach the manager through a weak
// copy of it. That address stays right because the class cannot be copied.
DefaultUIViewsManager::DefaultUIViewsManager(Engine::Behaviour* routineHost, Engine::Camera* uiCamera)
    : routineHost(routineHost), uiCamera(uiCamera), self(std::make_shared<DefaultUIViewsManager*>(this)) {}

DefaultUIViewsManager::DefaultUIViewsManager(Engine::Behaviour* routineHost, Engine::Camera* uiCamera,
                                             Engine::Node* viewsParent)
    : DefaultUIViewsManager(routineHost, uiCamera) {
    setViewsParent(viewsParent);
}

// Destroying self makes the lock in runLater fail, which turns routines still waiting into no-ops.
DefaultUIViewsManager::~DefaultUIViewsManager() = default;

void DefaultUIViewsManager::setViewsParent(Engine::Node* parent) {
    viewsParent = parent;
    hasViewsParent = parent != nullptr;
}

void DefaultUIViewsManager::addView(const std::string& viewKey, const Engine::TemplateRef& viewTemplate) {
    // emplace leaves an existing entry alone, so where asserts are compiled out the first template
    // registered under a name stays in use.
    const bool added = viewTemplates.emplace(viewKey, viewTemplate).second;
    if (!added) {
        Engine::Log::error("DefaultUIViewsManager: the view \"" + viewKey + "\" is registered twice");
        assert(added && "a view name is registered twice");
    }
}

// Gives null both for a name not created yet and for one whose view has since been destroyed;
// openView treats the two alike and creates the view.
UIView* DefaultUIViewsManager::instanceOf(std::string_view viewKey) const {
    const auto it = viewInstances.find(viewKey);
    return it == viewInstances.end() ? nullptr : it->second.get();
}

UIView* DefaultUIViewsManager::getView(std::string_view viewKey) {
    return instanceOf(viewKey);
}

// Gives null for an unregistered name, an unset template, or a template whose root lacks the
// needed components. The new view is neither filled nor recorded as open here; openView does that.
UIView* DefaultUIViewsManager::createView(const std::string& viewKey) {
    const auto it = viewTemplates.find(viewKey);
    if (it == viewTemplates.end() || !it->second) return nullptr;
    const Engine::TemplateRef& viewTemplate = it->second;

    Engine::Node* parent = hasViewsParent ? viewsParent.get() : nullptr;
    Engine::Node* copy = nullptr;
    if (parent) {
        // The copy keeps its local values: it takes the parent's space.
        copy = Engine::instantiate(viewTemplate, parent);
    } else {
        // Also reached when a parent was set but has been destroyed since: the view then goes to
        // the top level of the host's scene.
        Engine::Behaviour* host = routineHost.get();
        Engine::ContentLibrary* library = Engine::ContentLibrary::current();
        assert(host && host->scene() && library && "views are created in the scene of their routine host");
        copy = Engine::Instantiator::instantiate(*library, *viewTemplate.def, *host->scene(), nullptr);
    }

    auto* view = copy->getComponent<UIView>();
    auto* canvas = copy->getComponent<Engine::Canvas>();
    if (!view || !canvas) {
        Engine::Log::error("DefaultUIViewsManager: the template \"" + viewTemplate.name +
                           "\" of the view \"" + viewKey +
                           "\" needs a view behaviour and a Canvas on its root");
        assert(view && canvas && "a view template lacks its view behaviour or its canvas");
        return nullptr;
    }
    // Camera and layer are set once per instance, while the order within the layer is set again by
    // each openView.
    canvas->setWorldCamera(uiCamera.get());
    canvas->setSortingLayerId(VIEWS_SORTING_LAYER);
    // A name whose earlier view was destroyed still has an entry, and a plain insert would keep
    // that dead reference.
    viewInstances.insert_or_assign(viewKey, Engine::WeakRef<UIView>(view));
    return view;
}

bool DefaultUIViewsManager::inOpenViews(const UIView* view) const {
    return std::any_of(openViews.begin(), openViews.end(),
                       [view](const Engine::WeakRef<UIView>& open) { return open.refersTo(view); });
}

void DefaultUIViewsManager::removeFromOpenViews(const UIView* view) {
    const auto it = std::find_if(openViews.begin(), openViews.end(),
                                 [view](const Engine::WeakRef<UIView>& open) { return open.refersTo(view); });
    if (it != openViews.end()) openViews.erase(it);
}

UIView* DefaultUIViewsManager::openView(const std::string& viewKey, std::shared_ptr<UIViewData> data,
                                        std::shared_ptr<UIViewCallback> callback) {
    // The number is taken before the view is looked up, so re-opening an open view or failing to
    // open one uses it up too. From 0, opening A gives it 1, B gets 2, and opening A again moves
    // it to 3, above B. Orders passed in by the caller leave the counter untouched.
    lastOrderInSortingLayer += 1;
    return openView(viewKey, std::move(data), std::move(callback), lastOrderInSortingLayer);
}

UIView* DefaultUIViewsManager::openView(const std::string& viewKey, std::shared_ptr<UIViewData> data,
                                        std::shared_ptr<UIViewCallback> callback, int sortingLayerOrder) {
    UIView* view = instanceOf(viewKey);
    if (!view) view = createView(viewKey);
    if (!view) return nullptr;

    // Must come before the early return below, since that is how an open view is moved to a new
    // order.
    view->getComponent<Engine::Canvas>()->sortingOrder = sortingLayerOrder;
    // An open view keeps its content and its animation; only its order changes.
    if (inOpenViews(view)) return view;

    // Filling comes before activation, so the view does not appear with the content of its
    // previous opening. The animator flag is set after the node is active.
    view->refreshPresentation(std::move(data), std::move(callback));
    view->node()->setActive(true);
    openViews.emplace_back(view);
    if (auto* animator = view->getComponent<Engine::Animator>())
        animator->setBool(VIEW_OPEN_ANIMATION_PARAMETER, true);
    return view;
}

// With no host the action is dropped without running. The routine captures the weak pointer
// instead of this, and hands the action the manager it finds at the end of the wait.
void DefaultUIViewsManager::runLater(float seconds, std::function<void(DefaultUIViewsManager&)> action) {
    Engine::Behaviour* host = routineHost.get();
    if (!host) return;
    std::weak_ptr<DefaultUIViewsManager*> manager = self;
    host->after(seconds, [manager, action = std::move(action)] {
        if (auto alive = manager.lock()) action(**alive);
    });
}

void DefaultUIViewsManager::openViewDelayed(const std::string& viewKey, std::shared_ptr<UIViewData> data,
                                            std::shared_ptr<UIViewCallback> callback,
                                            float waitTimeBeforeOpen) {
    // The automatic order is taken when the wait ends.
    runLater(waitTimeBeforeOpen,
             [viewKey, data = std::move(data), callback = std::move(callback)](
                 DefaultUIViewsManager& manager) { manager.openView(viewKey, data, callback); });
}

void DefaultUIViewsManager::openViewDelayed(const std::string& viewKey, std::shared_ptr<UIViewData> data,
                                            std::shared_ptr<UIViewCallback> callback,
                                            float waitTimeBeforeOpen, int sortingLayerOrder) {
    runLater(waitTimeBeforeOpen, [viewKey, data = std::move(data), callback = std::move(callback),
                                  sortingLayerOrder](DefaultUIViewsManager& manager) {
        manager.openView(viewKey, data, callback, sortingLayerOrder);
    });
}

// Closing a view that is not open does nothing, so a second close during the animation does not
// start another timer. The view leaves openViews at once: isOpen is already false while the
// animation plays, and an openView in that time fills the view anew and sets its flag again.
void DefaultUIViewsManager::closeView(const std::string& viewKey, float closeAnimationLength) {
    UIView* view = instanceOf(viewKey);
    if (!view || !inOpenViews(view)) return;
    if (auto* animator = view->getComponent<Engine::Animator>()) {
        animator->setBool(VIEW_OPEN_ANIMATION_PARAMETER, false);
        startDeactivation(view, closeAnimationLength);
    } else {
        view->node()->setActive(false);
    }
    removeFromOpenViews(view);
}

// The view is held weakly because it can be destroyed during the wait.
void DefaultUIViewsManager::startDeactivation(UIView* view, float closeAnimationLength) {
    Engine::WeakRef<UIView> closing(view);
    runLater(closeAnimationLength, [closing](DefaultUIViewsManager& manager) {
        UIView* v = closing.get();
        // Re-opened during its close animation: it stays visible.
        if (v && !manager.inOpenViews(v)) v->node()->setActive(false);
    });
}

void DefaultUIViewsManager::closeViewDelayed(const std::string& viewKey, float waitTimeBeforeClose,
                                             float closeAnimationLength) {
    runLater(waitTimeBeforeClose, [viewKey, closeAnimationLength](DefaultUIViewsManager& manager) {
        manager.closeView(viewKey, closeAnimationLength);
    });
}

bool DefaultUIViewsManager::isOpen(std::string_view viewKey) const {
    const UIView* view = instanceOf(viewKey);
    return view && inOpenViews(view);
}

void DefaultUIViewsManager::forEachView(
    const std::function<void(const std::string&, UIView&, bool)>& visitor) const {
    for (const auto& [name, ref] : viewInstances) {
        if (UIView* view = ref.get()) visitor(name, *view, inOpenViews(view));
    }
}

// The outer loop runs over openViews to keep opening order, as viewInstances is sorted by name.
// Open views do not store their names, so each is matched by reference; destroyed ones are
// skipped.
std::vector<std::string> DefaultUIViewsManager::openViewNames() const {
    std::vector<std::string> names;
    for (const auto& open : openViews) {
        for (const auto& [name, ref] : viewInstances) {
            if (ref == open && open.get()) names.push_back(name);
        }
    }
    return names;
}

}  // namespace GameFramework::Views
