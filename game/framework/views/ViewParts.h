#pragma once

#include <functional>
#include <string_view>
#include <type_traits>

namespace Engine {
class Component;
}

namespace GameFramework::Views {

// The names a view answers to, listed once (as describe(Fields&) lists a
// behaviour's content fields): its operations, which the buttons and page
// controls below it call by name, and its widgets by field name, for the
// state dump and the tools. A view lists both in declareParts; calling an
// operation and listing the widgets each walk that one list.
class ViewParts {
public:
    using WidgetVisitor = std::function<void(std::string_view fieldName, const Engine::Component* widget)>;

    // A walk that runs the operation of that name.
    ViewParts(std::string_view operation, int argument, bool hasArgument)
        : wanted_(operation), argument_(argument), hasArgument_(hasArgument) {}
    // A walk that hands every widget that is set to `visit`.
    explicit ViewParts(const WidgetVisitor& visit) : visit_(&visit) {}

    // `run` takes nothing, or the control's argument and whether it gave one.
    template <class Run>
    void operation(std::string_view name, Run&& run) {
        if (visit_ || ran_ || name != wanted_) return;
        ran_ = true;
        if constexpr (std::is_invocable_v<Run, int, bool>)
            run(argument_, hasArgument_);
        else
            run();
    }
    // Unset widgets are left out.
    void widget(std::string_view fieldName, const Engine::Component* widget) {
        if (visit_ && widget) (*visit_)(fieldName, widget);
    }
    // Whether this walk lists widgets (a view may skip finding them otherwise).
    bool listsWidgets() const { return visit_ != nullptr; }
    // Whether an operation of the wanted name was found and run.
    bool ran() const { return ran_; }

private:
    std::string_view wanted_;
    int argument_ = 0;
    bool hasArgument_ = false;
    const WidgetVisitor* visit_ = nullptr;
    bool ran_ = false;
};

}  // namespace GameFramework::Views
