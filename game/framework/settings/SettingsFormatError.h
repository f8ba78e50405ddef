#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace GameFramework::SettingsStore {

// A stored text that does not have the format its key is read as (a boolean
// that is not True/False, an integer with junk, a list with an empty piece).
class SettingsFormatError : public std::runtime_error {
public:
    // expected names the format, e.g. "integer".
    SettingsFormatError(std::string_view key, std::string_view storedText, std::string_view expected);

    const std::string& key() const { return key_; }
    const std::string& storedText() const { return storedText_; }
    // The stored text made safe and short for a log line.
    std::string shownText() const;

private:
    std::string key_;
    std::string storedText_;
};

}  // namespace GameFramework::SettingsStore
