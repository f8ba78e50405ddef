/*
 * Checks that haptic taps reach the installed device only while the on/off gate is open. The
 * manager is used through static calls, so the fixture swaps in a counting device, and each test
 * sets the gate, fires a fixed set of taps and reads the counts.
 */
#include "game/framework/haptics/VibrationsManager.h"

#include <gtest/gtest.h>

#include "engine/platform/CountingHapticDevice.h"

namespace {

using GameFramework::Vibrations::VibrationsManager;

// The gate and the device are run-wide: leave them as found.
class VibrationsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedGate = VibrationsManager::vibrations();
        savedDevice = VibrationsManager::hapticDevice();
        VibrationsManager::setHapticDevice(&device);
    }
    // The counting device is a member of the fixture and dies with it, so the static pointer must
    // be put back here or it would dangle.
    void TearDown() override {
        VibrationsManager::setVibrations(savedGate);
        VibrationsManager::setHapticDevice(savedDevice);
    }

    // Sends four taps, with medium twice, so the expected counts are 1, 2 and 1.
    static void triggerAll() {
        VibrationsManager::triggerLightImpact();
        VibrationsManager::triggerMediumImpact();
        VibrationsManager::triggerMediumImpact();
        VibrationsManager::triggerHeavyImpact();
    }

    Engine::CountingHapticDevice device;
    bool savedGate = false;
    Engine::HapticDevice* savedDevice = nullptr;
};

TEST_F(VibrationsManagerTest, ClosedGateReachesNoDevice) {
    VibrationsManager::setVibrations(false);
    triggerAll();
    EXPECT_EQ(device.lightCount() + device.mediumCount() + device.heavyCount(), 0u);
}

TEST_F(VibrationsManagerTest, OpenGatePassesEachStrengthOn) {
    VibrationsManager::setVibrations(true);
    triggerAll();
    EXPECT_EQ(device.lightCount(), 1u);
    EXPECT_EQ(device.mediumCount(), 2u);
    EXPECT_EQ(device.heavyCount(), 1u);

    VibrationsManager::setVibrations(false);
    triggerAll();
    EXPECT_EQ(device.mediumCount(), 2u) << "closing the gate stops the taps";
}

TEST_F(VibrationsManagerTest, NoDeviceInstalledIsHarmless) {
    VibrationsManager::setVibrations(true);
    VibrationsManager::setHapticDevice(nullptr);
    triggerAll();
    // The fixture's device is no longer installed, so its counts stay at zero although the gate is
    // open.
    EXPECT_EQ(device.lightCount() + device.mediumCount() + device.heavyCount(), 0u);
}

}  // namespace
