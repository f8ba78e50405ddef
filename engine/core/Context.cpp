#include "engine/core/Context.h"

#include <algorithm>
#include <atomic>

namespace Engine {

Context::Context() : previous_(current_) {
    current_ = this;
}

Context::~Context() {
    // Parts may reach the context (or each other) as they go: newest first,
    // with this context current even when it is not the newest.
    Context* const newest = current_;
    current_ = this;
    while (!order_.empty()) {
        Slot& s = slots_[order_.back()];
        order_.pop_back();
        if (s.object) s.destroy(std::exchange(s.object, nullptr));
    }
    if (newest == this) {
        current_ = previous_;
        return;
    }
    current_ = newest;
    // Not the newest: the one made after it now sits on the one before it.
    for (Context* c = current_; c; c = c->previous_) {
        if (c->previous_ == this) {
            c->previous_ = previous_;
            break;
        }
    }
}

size_t Context::nextSlotIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}

void Context::install(size_t index, void* object, void (*destroy)(void*)) {
    if (index >= slots_.size()) slots_.resize(index + 1);
    if (void* old = std::exchange(slots_[index].object, nullptr)) {
        slots_[index].destroy(old);
        std::erase(order_, index);
    }
    slots_[index] = Slot{object, destroy};
    order_.push_back(index);
}

}  // namespace Engine
