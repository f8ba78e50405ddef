#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

    // Every object made from now on belongs to `epoch` (0: to no scene). The
    // runtime opens one per scene, so that what a scene leaves behind after
    // its unload can be found and named.
    static void setCreationEpoch(uint32_t epoch);
    // Objects of `epoch` still alive, counted by their dynamic type, the most
    // numerous first.
    static std::vector<std::pair<std::string, size_t>> liveByType(uint32_t epoch);

private:
    ObjectId id_;
    uint32_t epoch_;
};

}  // namespace Engine
