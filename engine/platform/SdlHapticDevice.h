#pragma once

#include <memory>

#include "engine/platform/HapticDevice.h"

namespace Engine {

// Impacts as short rumbles on the first haptic device SDL finds. Without one
// (desktops, containers) every impact does nothing.
class SdlHapticDevice final : public HapticDevice {
public:
    SdlHapticDevice();
    ~SdlHapticDevice() override;
    SdlHapticDevice(const SdlHapticDevice&) = delete;
    SdlHapticDevice& operator=(const SdlHapticDevice&) = delete;

    // A device that can rumble was found and opened.
    bool available() const;

    void lightImpact() override;
    void mediumImpact() override;
    void heavyImpact() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
