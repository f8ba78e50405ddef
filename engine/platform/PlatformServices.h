#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Context;
class PreferenceStore;

// What differs between the platforms the engine runs on, behind one
// interface: a context is set up with one implementation (the desktop's, or
// the browser's), and the engine's facades (UrlOpener, TrackingAuthorization,
// SystemLanguage::detect, the font library, line breaks, the preference
// store, the window's frames) reach it through the context.
class PlatformServices {
public:
    // A font file found for a family.
    struct FontFile {
        std::string file;
        long index = 0;  // of the face in the file
        bool found = false;
    };

    virtual ~PlatformServices() = default;

    // The current context's platform; one must have been installed.
    static PlatformServices& current();
    static void install(Context& context, std::unique_ptr<PlatformServices> platform);

    // Hands a link to the system (its browser or the matching app) without
    // waiting; false, with the reason, when the system would not take it.
    virtual bool openUrl(const std::string& url, std::string& why) = 0;
    // Whether the platform has a tracking-authorization prompt, and shows it.
    virtual bool trackingPromptAvailable() const = 0;
    virtual void showTrackingPrompt() = 0;
    // The device's preferred locale name (POSIX or BCP 47); empty when unknown.
    virtual std::string preferredLocale() const = 0;
    // The font file of a family, regular or bold.
    virtual FontFile findFont(const char* family, bool bold) = 0;

    // The player's durable preferences (a damaged store is kept aside and a
    // fresh one used, with a warning).
    virtual std::unique_ptr<PreferenceStore> openPreferenceStore(const std::filesystem::path& dataFolder) = 0;
    // Where lines may break in `paragraph` by the platform's Unicode rules
    // (with a Thai dictionary). False when it has none; `out` is cleared.
    virtual bool findLineBreaks(std::string_view paragraph, std::string_view language,
                                std::vector<uint32_t>& out) = 0;
    // Byte offsets where Thai words begin in `text` (after the first), from
    // a dictionary, for a platform whose findLineBreaks has none. False
    // without one.
    virtual bool findThaiWords(std::string_view text, std::vector<uint32_t>& starts) = 0;
    // Longest wait for a GPU fence the platform's GL allows, in nanoseconds
    // (WebGL allows none: the browser paces frames itself).
    virtual std::uint64_t longestFenceWait() const = 0;
    // After each presented frame. The browser gets control back here until
    // its next animation frame; the desktop returns at once.
    virtual void framePresented() = 0;
};

}  // namespace Engine
