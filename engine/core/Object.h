#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// Identity of an engine object: a slot index and the slot's generation.
// A slot is reused only with a new generation, so stale ids resolve to null.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

// Base of every object that may be held across frames through a WeakRef.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId objectId() const { return id_; }
    // Type name for diagnostics and leak reports.
    virtual const char* typeName() const { return "Object"; }

    static Object* resolve(ObjectId id);
    static size_t liveCount();

private:
    ObjectId id_;
};

}  // namespace Engine
