/*
 * Checks that a view's single list of parts serves two purposes, depending on how the ViewParts
 * passed to it was built. Built from a name and an argument, it runs the matching operation; built
 * from a visitor, it reports the widgets that are set. Either way the view just declares its
 * parts, and the walk through that list does the work.
 */
#include "game/framework/views/ViewParts.h"

#include "engine/scene/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GameFramework::Views::ViewParts;

namespace {

struct Widget final : Engine::Component {
    const char* typeName() const override { return "Widget"; }
};

// A view's list: two operations, one taking the control's argument, and
// three widgets of which one is unset.
struct Listed {
    std::vector<std::string> calls;
    Widget a, c;

    void declareParts(ViewParts& parts) {
        parts.operation("onPlain", [this] { calls.push_back("plain"); });
        // The flag separates a real argument of 0 from no argument at all, since the integer is 0
        // in both cases.
        parts.operation("onItem", [this](int item, bool given) {
            calls.push_back(given ? "item " + std::to_string(item) : "item without argument");
        });
        parts.widget("a", &a);
        parts.widget("b", nullptr);
        parts.widget("c", &c);
    }
};

}  // namespace

TEST(ViewParts, OneListServesTheOperationCallAndTheWidgetList) {
    // One request and its expected outcome; a null recorded text means that no operation may run.
    struct Call {
        const char* name;
        int argument;
        bool hasArgument;
        bool ran;
        const char* recorded;
    };
    const Call calls[] = {
        {"onPlain", 0, false, true, "plain"},
        {"onItem", 4, true, true, "item 4"},
        {"onItem", 0, false, true, "item without argument"},
        {"onMissing", 0, false, false, nullptr},
        {"a", 0, false, false, nullptr},  // a widget is no operation
    };
    for (const Call& c : calls) {
        // A fresh view for each case keeps calls recorded by one case out of the next.
        Listed view;
        ViewParts parts(c.name, c.argument, c.hasArgument);
        // The operation runs while the list is being declared, so ran() has its answer after this
        // line.
        view.declareParts(parts);
        EXPECT_EQ(parts.ran(), c.ran) << c.name;
        EXPECT_EQ(view.calls, c.recorded ? std::vector<std::string>{c.recorded} : std::vector<std::string>{})
            << c.name;
    }

    Listed view;
    std::vector<std::string> names;
    const ViewParts::WidgetVisitor visit = [&](std::string_view name, const Engine::Component* widget) {
        names.emplace_back(name);
        EXPECT_NE(widget, nullptr);
    };
    // Widget "b" is declared as null and must be skipped before the visitor is called, which is
    // why the visitor can insist on a non-null pointer.
    ViewParts listing(visit);
    view.declareParts(listing);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c"})) << "unset widgets are left out";
    EXPECT_TRUE(view.calls.empty()) << "listing widgets runs no operation";
}
