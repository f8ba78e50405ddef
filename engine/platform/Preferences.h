#pragma once

namespace Engine {

class PreferenceStore;

// The application's preference store, as game code reaches it. The runner
// installs the real one; without it an in-memory store serves.
class Preferences {
public:
    static PreferenceStore& store();
    static void setStore(PreferenceStore* store);
};

}  // namespace Engine
