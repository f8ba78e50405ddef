#pragma once

#include "engine/platform/PreferenceStore.h"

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
class LocalStoragePreferenceStore final : public PreferenceStore {
  public:
    static constexpr const char* KEY = "skyling.preferences";

    LocalStoragePreferenceStore();

  protected:
    std::optional<std::string> readValue(std::string_view key) const override;
    bool writeValue(std::string_view key, std::string_view value) override;
    std::map<std::string, std::string> readAll() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    void rollbackTransaction() override;

  private:
    using Values = std::map<std::string, std::string, std::less<>>;
    bool save();

    Values values_;
    std::optional<Values> beforeBatch_;
    bool available_ = false;
};

}  // namespace Engine
