/*
 * Gives a test a locale environment free of the machine's settings: construction saves and unsets
 * the variables, set() fills in chosen ones, and destruction restores them. The environment
 * belongs to the whole process, so no other thread should use it meanwhile.
 */
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Clears every variable the locale lookup reads (SDL's override hint
// included) and puts the old values back afterwards.
class ScopedLocaleEnvironment {
public:
    ScopedLocaleEnvironment() {
        for (const char* name : NAMES) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to empty text, so the
            // destructor can restore either state.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~ScopedLocaleEnvironment() {
        for (const auto& [name, value] : saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    ScopedLocaleEnvironment(const ScopedLocaleEnvironment&) = delete;
    ScopedLocaleEnvironment& operator=(const ScopedLocaleEnvironment&) = delete;

    // Use only names listed in NAMES; others are not restored.
    void set(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) setenv(name, value, 1);
    }

private:
    static constexpr const char* NAMES[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE",
                                            "SDL_PREFERRED_LOCALES"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};
