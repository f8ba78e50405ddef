#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace GameFramework::SettingsStore {

// Typed values over the text preference store. The get operations return the
// default for a missing key (and, except getString, for an empty text) and
// throw SettingsFormatError for a stored text of the wrong format. The save
// operations return false, with an error in the log, when the write did not
// land.
class SettingsStoreManager {
public:
    virtual ~SettingsStoreManager() = default;

    virtual std::string getString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual bool getBool(std::string_view key, bool defaultValue) const = 0;
    virtual int32_t getInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual std::vector<int32_t> getIntList(std::string_view key,
                                            const std::vector<int32_t>& defaultValue) const = 0;
    virtual bool saveString(std::string_view key, std::string_view value) = 0;
    virtual bool saveBool(std::string_view key, bool value) = 0;
    virtual bool saveInt(std::string_view key, int32_t value) = 0;
    virtual bool saveIntList(std::string_view key, const std::vector<int32_t>& value) = 0;

    // Runs writes (calls of the save operations) as one transaction: all of
    // them are kept or none. True when all were kept. An exception thrown by
    // writes discards them and goes on to the caller.
    virtual bool saveBatch(const std::function<void()>& writes) = 0;
};

}  // namespace GameFramework::SettingsStore
