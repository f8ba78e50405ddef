#include "engine/platform/Preferences.h"

#include "engine/platform/MemoryPreferenceStore.h"

namespace Engine {

namespace {
PreferenceStore* g_store = nullptr;
}

PreferenceStore& Preferences::store() {
    if (g_store) return *g_store;
    static MemoryPreferenceStore fallback;
    return fallback;
}

void Preferences::setStore(PreferenceStore* store) { g_store = store; }

}  // namespace Engine
