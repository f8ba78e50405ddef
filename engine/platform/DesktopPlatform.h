#pragma once

#include "engine/platform/PlatformServices.h"

namespace Engine {

// The desktop's platform services: links through SDL, no tracking prompt, the
// locale SDL reports (else the locale environment), fonts through fontconfig,
// preferences in SQLite, line breaks from ICU.
class DesktopPlatform final : public PlatformServices {
public:
    bool openUrl(const std::string& url, std::string& why) override;
    bool trackingPromptAvailable() const override { return false; }
    void showTrackingPrompt() override {}
    std::string preferredLocale() const override;
    FontFile findFont(const char* family, bool bold) override;
    std::unique_ptr<PreferenceStore> openPreferenceStore(const std::filesystem::path& dataFolder) override;
    bool findLineBreaks(std::string_view paragraph, std::string_view language,
                        std::vector<uint32_t>& out) override;
    bool findThaiWords(std::string_view, std::vector<uint32_t>& starts) override {
        starts.clear();
        return false;  // ICU's line breaks know Thai words already
    }
    std::uint64_t longestFenceWait() const override { return 1'000'000'000; }
    void framePresented() override {}
};

// A context for a desktop run: made current, with the desktop's services.
class DesktopContext {
public:
    DesktopContext();
    ~DesktopContext();
    Context& context() { return *context_; }

private:
    std::unique_ptr<Context> context_;
};

}  // namespace Engine
