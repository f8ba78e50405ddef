#pragma once

#include "engine/platform/PreferenceStore.h"
#include "game/framework/settings/SettingsStoreManager.h"

namespace GameFramework::SettingsStore {

// Stored formats: booleans "True"/"False"; integers in decimal with an
// optional leading '-'; lists of integers joined by LIST_SEPARATOR, the empty
// list as the empty text. Reading also accepts surrounding white space and
// booleans in any letter case.
class DefaultSettingsStoreManager final : public SettingsStoreManager {
public:
    static constexpr char LIST_SEPARATOR = ';';

    explicit DefaultSettingsStoreManager(Engine::PreferenceStore& store);

    std::string getString(std::string_view key, std::string_view defaultValue) const override;
    bool getBool(std::string_view key, bool defaultValue) const override;
    int32_t getInt(std::string_view key, int32_t defaultValue) const override;
    std::vector<int32_t> getIntList(std::string_view key,
                                    const std::vector<int32_t>& defaultValue) const override;
    bool saveString(std::string_view key, std::string_view value) override;
    bool saveBool(std::string_view key, bool value) override;
    bool saveInt(std::string_view key, int32_t value) override;
    bool saveIntList(std::string_view key, const std::vector<int32_t>& value) override;
    bool saveBatch(const std::function<void()>& writes) override;

    // Throws SettingsFormatError (with an empty key) for an empty or
    // non-numeric piece; the empty text is not a list here either.
    static std::vector<int32_t> parseIntList(std::string_view intListString);
    static std::string intListToString(const std::vector<int32_t>& list);

private:
    Engine::PreferenceStore& store_;
};

}  // namespace GameFramework::SettingsStore
