/*
 * Keeps one process-wide table of live objects, so that an id can be turned back into a pointer,
 * or into null once the object is gone. The constructor takes a slot and builds the id from it,
 * the destructor empties the slot and raises its generation, and resolve compares generations.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>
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
    uint32_t epoch = 0;
};

// Built on first use, so an object constructed during static initialization finds the table ready.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() : epoch_(registry().epoch) {
    auto& r = registry();
    uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
        // Room for every slot on the free list, so that a destroy never allocates.
        if (r.freeList.capacity() < r.slots.size()) r.freeList.reserve(r.slots.capacity());
    }
    r.slots[index].object = this;
    id_ = ObjectId{index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    auto& r = registry();
    Slot& slot = r.slots[id_.index];
    slot.object = nullptr;
    // Makes ids already handed out stale: with slot 5 at generation 1, {5, 1} stops resolving here
    // and the next object in the slot gets {5, 2}.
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

size_t Object::liveCount() {
    return registry().live;
}

void Object::setCreationEpoch(uint32_t epoch) {
    registry().epoch = epoch;
}

std::vector<std::pair<std::string, size_t>> Object::liveByType(uint32_t epoch) {
    std::map<std::string, size_t> counts;
    for (const Slot& slot : registry().slots) {
        if (!slot.object || slot.object->epoch_ != epoch) continue;
        const char* mangled = typeid(*slot.object).name();
        int status = 0;
        const std::unique_ptr<char, decltype(&std::free)> name(
            abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
        ++counts[status == 0 && name ? name.get() : mangled];
    }
    std::vector<std::pair<std::string, size_t>> byType(counts.begin(), counts.end());
    // The map yields names in sorted order and the stable sort keeps that order among equal
    // counts, so ties are listed predictably.
    std::stable_sort(byType.begin(), byType.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return byType;
}

}  // namespace Engine
