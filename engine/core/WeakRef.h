#pragma once

#include "engine/core/Object.h"

namespace Engine {

// A handle that answers "does it still exist?"; resolve it on every use.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : id_(object ? object->objectId() : ObjectId{}) {}  // NOLINT: implicit by design

    T* get() const { return static_cast<T*>(Object::resolve(id_)); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const WeakRef& other) const { return id_ == other.id_; }
    bool refersTo(const T* object) const { return object && id_ == object->objectId(); }
    void reset() { id_ = ObjectId{}; }
    ObjectId id() const { return id_; }

private:
    ObjectId id_;
};

}  // namespace Engine
