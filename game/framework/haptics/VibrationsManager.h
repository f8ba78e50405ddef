#pragma once

namespace Engine {
class HapticDevice;
}

namespace GameFramework::Vibrations {

// The game's haptic taps go through here. The gate follows the player's
// haptics setting; while it is off, or while no device is installed, the
// triggers do nothing. The gate lives for the whole run (it starts off).
class VibrationsManager {
public:
    VibrationsManager() = delete;

    static void setVibrations(bool vibrations);
    static bool vibrations();

    // The device is not owned: install nullptr before destroying it.
    static void setHapticDevice(Engine::HapticDevice* device);
    static Engine::HapticDevice* hapticDevice();

    static void triggerLightImpact();
    static void triggerMediumImpact();
    static void triggerHeavyImpact();
};

}  // namespace GameFramework::Vibrations
