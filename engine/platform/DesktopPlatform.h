#pragma once

#include "engine/platform/PlatformServices.h"

namespace Engine {

// The desktop's platform services: links through SDL, no tracking prompt, the
// locale SDL reports (else the locale environment), fonts through fontconfig.
class DesktopPlatform final : public PlatformServices {
public:
    bool openUrl(const std::string& url, std::string& why) override;
    bool trackingPromptAvailable() const override { return false; }
    void showTrackingPrompt() override {}
    std::string preferredLocale() const override;
    FontFile findFont(const char* family, bool bold) override;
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
