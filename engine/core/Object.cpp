#include "engine/core/Object.h"

#include <vector>

namespace Engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // index 0 is never used: a zero id is "none"
    std::vector<uint32_t> freeList;
    size_t live = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() {
    auto& r = registry();
    uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = this;
    id_ = ObjectId{index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    auto& r = registry();
    Slot& slot = r.slots[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    r.freeList.push_back(id_.index);
    --r.live;
}

Object* Object::resolve(ObjectId id) {
    auto& r = registry();
    if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::liveCount() { return registry().live; }

}  // namespace Engine
