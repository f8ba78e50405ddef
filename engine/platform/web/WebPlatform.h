#pragma once

#include "engine/platform/PlatformServices.h"

namespace Engine {

// The browser's platform services: links in a new tab, no tracking prompt,
// the first of navigator.languages, the fonts bundled with the page,
// preferences in localStorage, Thai words from Intl.Segmenter (other breaks
// by the engine's own rules), and the frame loop given back to the browser
// after each frame until its next animation frame.
class WebPlatform final : public PlatformServices {
public:
    bool openUrl(const std::string& url, std::string& why) override;
    bool trackingPromptAvailable() const override { return false; }
    void showTrackingPrompt() override {}
    std::string preferredLocale() const override;
    FontFile findFont(const char* family, bool bold) override;
    std::unique_ptr<PreferenceStore> openPreferenceStore(const std::filesystem::path& dataFolder) override;
    bool findLineBreaks(std::string_view, std::string_view, std::vector<uint32_t>& out) override {
        out.clear();
        return false;
    }
    bool findThaiWords(std::string_view text, std::vector<uint32_t>& starts) override;
    std::uint64_t longestFenceWait() const override { return 0; }
    void framePresented() override;

private:
    bool firstFrameShown_ = false;
    bool pageHidden_ = false;
};

// A context for a run in the page: made current, with the browser's services.
class WebContext {
public:
    WebContext();
    ~WebContext();
    Context& context() { return *context_; }

private:
    std::unique_ptr<Context> context_;
};

}  // namespace Engine
