#pragma once

#include <cstddef>

#include "engine/platform/HapticDevice.h"

namespace Engine {

// Counts impacts instead of producing them: the headless runner's device (its
// counts go into the state dump) and the tests' one.
class CountingHapticDevice final : public HapticDevice {
public:
    void lightImpact() override { ++light_; }
    void mediumImpact() override { ++medium_; }
    void heavyImpact() override { ++heavy_; }

    size_t lightCount() const { return light_; }
    size_t mediumCount() const { return medium_; }
    size_t heavyCount() const { return heavy_; }

    void reset() { light_ = medium_ = heavy_ = 0; }

private:
    size_t light_ = 0;
    size_t medium_ = 0;
    size_t heavy_ = 0;
};

}  // namespace Engine
