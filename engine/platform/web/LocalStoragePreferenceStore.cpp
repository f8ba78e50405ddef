#include "engine/platform/web/LocalStoragePreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/PrintableText.h"
#include "engine/platform/web/JsText.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

// JavaScript inside: the formatter would break it.
// clang-format off
// 1 with the text in *out (malloc'd), 0 when the key is missing, -1 with the
// reason in *out when localStorage cannot be used.
EM_JS(int, skyling_storage_get, (const char* key, char** out), {
    let text;
    let status = 1;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return 0;
    } catch (e) {
        text = String(e && e.message || e);
        status = -1;
    }
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    HEAPU32[out >> 2] = buffer;
    return status;
});

// 0 when stored, else the reason (malloc'd).
EM_JS(char*, skyling_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        const text = String(e && e.message || e);
        const size = lengthBytesUTF8(text) + 1;
        const buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
        return buffer;
    }
});
// clang-format on

namespace Engine {

LocalStoragePreferenceStore::LocalStoragePreferenceStore() {
    char* text = nullptr;
    const int status = skyling_storage_get(KEY, &text);
    if (status < 0) {
        Log::warning("Preference store: the page may not use localStorage (" + takeJsText(text) +
                     "); settings are kept in memory for this visit only");
        return;
    }
    available_ = true;
    if (status == 0) return;
    const std::string record = takeJsText(text);
    std::string problem;
    const nlohmann::json parsed = nlohmann::json::parse(record, nullptr, false);
    if (parsed.is_discarded()) {
        problem = "not JSON";
    } else if (!parsed.is_object()) {
        problem = "not a JSON object";
    } else {
        for (const auto& [key, value] : parsed.items()) {
            if (value.is_string()) {
                values_[key] = value.get<std::string>();
            } else {
                Log::warning("Preference store: \"" + printableText(key) + "\" in localStorage[\"" + KEY +
                             "\"] is not a text; left out");
            }
        }
        return;
    }
    // Kept aside, never lost: the player or a developer can still read it.
    const std::string aside = std::string(KEY) + corruptSuffix();
    char* why = skyling_storage_set(aside.c_str(), record.c_str());
    if (why) {
        Log::warning("Preference store: localStorage[\"" + std::string(KEY) + "\"] could not be read (" +
                     problem + ") nor kept aside (" + takeJsText(why) + "); starting afresh");
    } else {
        Log::warning("Preference store: localStorage[\"" + std::string(KEY) + "\"] could not be read (" +
                     problem + "); kept it as localStorage[\"" + aside + "\"] and started afresh");
    }
}

bool LocalStoragePreferenceStore::save() {
    // Said once when the store opened: without localStorage this run's
    // settings live in memory only, like a MemoryPreferenceStore.
    if (!available_) return true;
    nlohmann::json record = nlohmann::json::object();
    for (const auto& [key, value] : values_) record[key] = value;
    // Bytes that are not UTF-8 cannot be JSON text; the game writes none.
    const std::string text = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (char* why = skyling_storage_set(KEY, text.c_str())) {
        Log::error("Preferences not saved to localStorage: " + takeJsText(why));
        return false;
    }
    return true;
}

bool LocalStoragePreferenceStore::writeValue(std::string_view key, std::string_view value) {
    const Values before = values_;
    values_[std::string(key)] = std::string(value);
    if (beforeBatch_) return true;
    if (save()) return true;
    values_ = before;
    return false;
}

bool LocalStoragePreferenceStore::commitTransaction() {
    if (save()) {
        beforeBatch_.reset();
        return true;
    }
    rollbackTransaction();
    return false;
}

}  // namespace Engine
