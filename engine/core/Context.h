#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class ContentLibrary;
class Runtime;
class Scene;

// All of the engine's mutable state for one run: the clock, the random
// generator, the active runtime, scene and content library, and one slot per
// part the folders above keep here (input, screen, preferences, platform
// services, the log, the game's run-wide objects). The static facades
// (Time, Random, Input, Screen, Preferences, Log, ...) forward to the current
// context, so code calls them as before.
//
// Making a context makes it current; destroying it empties its slots (newest
// first, with it current meanwhile) and makes the one before it current
// again. A run makes one; each test gets a fresh one.
class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The current context; there must be one.
    static Context& current() { return *current_; }
    static bool exists() { return current_ != nullptr; }

    Clock& clock() { return clock_; }
    RandomGenerator& random() { return random_; }

    Runtime* runtime = nullptr;
    Scene* activeScene = nullptr;
    ContentLibrary* content = nullptr;

    // The part of type T, made (default-constructed) on first use.
    template <class T>
    T& get() {
        if (T* part = find<T>()) return *part;
        // Made before its slot is looked up: making it may fill other slots.
        T* part = new T();
        install(slotIndex<T>(), part, [](void* p) { delete static_cast<T*>(p); });
        return *part;
    }
    // The part of type T when one is there.
    template <class T>
    T* find() {
        const size_t i = slotIndex<T>();
        return i < slots_.size() ? static_cast<T*>(slots_[i].object) : nullptr;
    }
    // Puts `part` in T's slot (an implementation of T), replacing what was there.
    template <class T>
    T& set(std::unique_ptr<T> part) {
        T* raw = part.release();
        install(slotIndex<T>(), raw, [](void* p) { delete static_cast<T*>(p); });
        return *raw;
    }

private:
    struct Slot {
        void* object = nullptr;
        void (*destroy)(void*) = nullptr;
    };

    // One index per type, given out on first use; the same in every context.
    template <class T>
    static size_t slotIndex() {
        static const size_t index = nextSlotIndex();
        return index;
    }
    static size_t nextSlotIndex();
    // Destroys what the slot held before.
    void install(size_t index, void* object, void (*destroy)(void*));

    static inline Context* current_ = nullptr;
    Context* previous_ = nullptr;
    Clock clock_;
    RandomGenerator random_;
    std::vector<Slot> slots_;
    std::vector<size_t> order_;  // slots in the order they were filled
};

}  // namespace Engine
