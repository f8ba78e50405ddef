#include "engine/platform/SdlHapticDevice.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

// Build and test machines have no haptic hardware: the device must then be a
// quiet no-op, and opening and closing the haptic subsystem twice must work.
TEST(SdlHapticDevice, WithoutHardwareImpactsDoNothingAndLogNothing) {
    Engine::Log::clearForTests();
    for (int round = 0; round < 2; ++round) {
        Engine::SdlHapticDevice device;
        if (device.available()) GTEST_SKIP() << "this machine has a haptic device; not rumbling it in a test";
        device.lightImpact();
        device.mediumImpact();
        device.heavyImpact();
    }
    EXPECT_TRUE(Engine::Log::lines().empty());
}

}  // namespace
