#pragma once

#include "engine/platform/PreferenceStore.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Engine {

// A preference store that lives only as long as the object: for tests and
// for runs that must leave nothing behind. Stores that keep their values in
// memory and write them out elsewhere build on it.
class MemoryPreferenceStore : public PreferenceStore {
public:
    MemoryPreferenceStore() = default;

protected:
    std::optional<std::string> readValue(std::string_view key) const override;
    bool writeValue(std::string_view key, std::string_view value) override;
    std::map<std::string, std::string> readAll() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    void rollbackTransaction() override;

    using Values = std::map<std::string, std::string, std::less<>>;
    Values values_;
    std::optional<Values> beforeBatch_;  // while a batch is open
};

}  // namespace Engine
