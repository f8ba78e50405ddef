#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// The named sorting layers that canvases and renderers are drawn on. A layer's
// identifier is its position in drawing order: a larger identifier is drawn on
// top. To add a layer, add its name to the table.
class SortingLayers {
public:
    static constexpr int32_t DEFAULT_ID = 0;

    static constexpr int32_t count() { return static_cast<int32_t>(NAMES.size()); }

    // The layer's identifier, or nothing for a name no layer has (data can
    // name layers: the loader reports such a name as bad data).
    static constexpr std::optional<int32_t> find(std::string_view name) {
        for (size_t i = 0; i < NAMES.size(); ++i) {
            if (NAMES[i] == name) return static_cast<int32_t>(i);
        }
        return std::nullopt;
    }

    // For names written in code: an unknown one is a programming error (and a
    // compile error where this is evaluated at compile time).
    static constexpr int32_t nameToId(std::string_view name) {
        if (auto id = find(name)) return *id;
        throw std::invalid_argument("SortingLayers: no sorting layer is named \"" + std::string(name) + "\"");
    }

    // The layer's name, or empty text for an unknown identifier.
    static constexpr std::string_view idToName(int32_t id) {
        if (id < 0 || id >= count()) return {};
        return NAMES[static_cast<size_t>(id)];
    }

private:
    static constexpr std::array<std::string_view, 2> NAMES{"Default", "Views"};
};

}  // namespace Engine
