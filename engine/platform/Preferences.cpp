/*
 * Hands out the current context's preference store: the installed one, or an in-memory fallback
 * while the pointer is null. An installed store is not owned here, so it must outlive its use.
 */
#include "engine/platform/Preferences.h"

#include "engine/core/Context.h"
#include "engine/platform/MemoryPreferenceStore.h"

namespace Engine {

namespace {

struct PreferencesState {
    PreferenceStore* store = nullptr;
    MemoryPreferenceStore fallback;
};

PreferencesState& preferences() {
    return Context::current().get<PreferencesState>();
}

}  // namespace

PreferenceStore& Preferences::store() {
    PreferencesState& s = preferences();
    return s.store ? *s.store : s.fallback;
}

void Preferences::setStore(PreferenceStore* store) {
    preferences().store = store;
}

}  // namespace Engine
