#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class PreferenceStore;
}

// What each platform (the desktop, the browser) supplies under the engine.
// Exactly one implementation is linked: engine/platform/desktop/ or
// engine/platform/web/.
namespace Engine::Platform {

// The player's durable preferences (a damaged store is kept aside and a
// fresh one used, with a warning).
std::unique_ptr<PreferenceStore> openPreferenceStore(const std::filesystem::path& dataFolder);

struct FontFile {
    std::string file;
    long index = 0;
    bool found = false;
};
// The font file of a family at a weight, if the platform has it.
FontFile findFont(std::string_view family, bool bold);

// Where lines may break in `paragraph` by the platform's Unicode rules (with
// a Thai dictionary). False when the platform has none; `out` is cleared.
bool findLineBreaks(std::string_view paragraph, std::string_view language, std::vector<uint32_t>& out);
// Byte offsets where Thai words begin in `text` (after the first), from the
// platform's dictionary, where findLineBreaks has none. False without one.
bool findThaiWords(std::string_view text, std::vector<uint32_t>& starts);

// Longest wait for a GPU fence the platform's GL allows, in nanoseconds
// (WebGL allows none: the browser paces frames itself).
std::uint64_t longestFenceWait();

// After each presented frame. The browser gets control back here until its
// next animation frame; the desktop returns at once.
void framePresented();

}  // namespace Engine::Platform
