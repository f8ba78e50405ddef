#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Context;

// What differs between the platforms the engine runs on, behind one
// interface: a context is set up with one implementation (the desktop's, or
// the browser's), and the engine's facades (UrlOpener, TrackingAuthorization,
// SystemLanguage::detect, the font library) reach it through the context.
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
};

}  // namespace Engine
