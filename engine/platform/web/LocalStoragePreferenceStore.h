#pragma once

#include "engine/platform/MemoryPreferenceStore.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Engine {

// Preferences in the browser's localStorage: the whole record is one JSON
// object under one key, written whole on every save (and once per batch), so
// a save lands entirely or not at all. A record that cannot be read is kept
// aside under another key with a warning and a fresh one is started; where
// the page may not use localStorage it warns once and keeps the settings in
// memory for the visit.
class LocalStoragePreferenceStore final : public MemoryPreferenceStore {
public:
    static constexpr const char* KEY = "skyling.preferences";

    LocalStoragePreferenceStore();

protected:
    bool writeValue(std::string_view key, std::string_view value) override;
    bool commitTransaction() override;

private:
    bool save();

    bool available_ = false;
};

}  // namespace Engine
