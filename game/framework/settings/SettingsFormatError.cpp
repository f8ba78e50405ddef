/*
 * Carries a rejected text together with its key. The message and shownText go through
 * printableText, while key and storedText give the raw strings, copied so that the error does not
 * depend on the caller's views.
 */
#include "game/framework/settings/SettingsFormatError.h"

#include "engine/platform/PrintableText.h"

namespace GameFramework::SettingsStore {

SettingsFormatError::SettingsFormatError(std::string_view key, std::string_view storedText,
                                         std::string_view expected)
    : std::runtime_error("Stored value of \"" + Engine::printableText(key) + "\" is not a valid " +
                         std::string(expected) + " (\"" + Engine::printableText(storedText) + "\")"),
      key_(key),
      storedText_(storedText) {}

std::string SettingsFormatError::shownText() const {
    return Engine::printableText(storedText_);
}

}  // namespace GameFramework::SettingsStore
