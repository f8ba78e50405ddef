#pragma once

#include "engine/core/Color32.h"
#include "engine/scene/TemplateRef.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Node;
class Component;

// Visitor over a component's data fields ("set in the editor"). Readers set
// the fields from content; a field that the data leaves out keeps its value.
class Fields {
public:
    virtual ~Fields() = default;

    virtual void field(std::string_view name, int& value) = 0;
    virtual void field(std::string_view name, float& value) = 0;
    virtual void field(std::string_view name, bool& value) = 0;
    virtual void field(std::string_view name, std::string& value) = 0;
    virtual void field(std::string_view name, glm::vec2& value) = 0;
    virtual void field(std::string_view name, glm::vec3& value) = 0;
    virtual void field(std::string_view name, Color32& value) = 0;
    virtual void field(std::string_view name, TemplateRef& value) = 0;
    // A node of the same tree, by path from the tree's root ("." is the root).
    virtual void field(std::string_view name, Node*& value) = 0;

    // A value read for `name` is not acceptable: readers of content report it
    // with the file and JSON path.
    virtual void reject(std::string_view /*name*/, const std::string& /*problem*/) {}

    // A component on a node of the same tree (the first one of type T there).
    template <class T>
    void component(std::string_view name, T*& value) {
        nodeReference(name, [&value](Node* node) -> bool {
            value = node ? findOn<T>(node) : nullptr;
            return node == nullptr || value != nullptr;
        });
    }

    // A list of plain values.
    template <class T>
    void list(std::string_view name, std::vector<T>& values) {
        const size_t count = beginList(name, values.size());
        if (count == NO_LIST) return;
        values.resize(count);
        for (size_t i = 0; i < count; ++i) {
            beginItem(i);
            field({}, values[i]);
            endItem();
        }
        endList();
    }

    // A list of records, each described by describeItem(Fields&, T&).
    template <class T, class F>
    void structList(std::string_view name, std::vector<T>& values, F&& describeItem) {
        const size_t count = beginList(name, values.size());
        if (count == NO_LIST) return;
        values.resize(count);
        for (size_t i = 0; i < count; ++i) {
            beginItem(i);
            describeItem(*this, values[i]);
            endItem();
        }
        endList();
    }

protected:
    static constexpr size_t NO_LIST = static_cast<size_t>(-1);
    // Returns the item count, or NO_LIST when the data has no such list.
    virtual size_t beginList(std::string_view name, size_t currentSize) = 0;
    virtual void beginItem(size_t index) = 0;
    virtual void endItem() = 0;
    virtual void endList() = 0;
    // The reader calls `resolved` once the tree exists; it returns false when
    // the node lacks the component the field needs.
    virtual void nodeReference(std::string_view name, std::function<bool(Node*)> resolved) = 0;

private:
    template <class T>
    static T* findOn(Node* node);
};

}  // namespace Engine

#include "engine/scene/Node.h"

template <class T>
T* Engine::Fields::findOn(Node* node) {
    return node->getComponent<T>();
}
