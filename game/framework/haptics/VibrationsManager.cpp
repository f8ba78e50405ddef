/*
 * Holds a gate and a device pointer in the engine context and passes impact requests to the device
 * only while the gate is on. The setters and getters work on that shared record directly, while
 * the triggers go through openDevice, which folds both conditions into a single null check.
 */
#include "game/framework/haptics/VibrationsManager.h"

#include "engine/core/Context.h"
#include "engine/platform/HapticDevice.h"

namespace GameFramework::Vibrations {
namespace {

// The engine context's gate and device.
struct Haptics {
    bool gate = false;
    Engine::HapticDevice* device = nullptr;
};

// Not cached, so each call asks the context that is current at that moment.
Haptics& haptics() {
    return Engine::Context::current().get<Haptics>();
}

Engine::HapticDevice* openDevice() {
    const Haptics& h = haptics();
    return h.gate ? h.device : nullptr;
}

}  // namespace

void VibrationsManager::setVibrations(bool vibrations) {
    haptics().gate = vibrations;
}
bool VibrationsManager::vibrations() {
    return haptics().gate;
}

void VibrationsManager::setHapticDevice(Engine::HapticDevice* hapticDevice) {
    haptics().device = hapticDevice;
}
Engine::HapticDevice* VibrationsManager::hapticDevice() {
    return haptics().device;
}

void VibrationsManager::triggerLightImpact() {
    if (auto* d = openDevice()) d->lightImpact();
}

void VibrationsManager::triggerMediumImpact() {
    if (auto* d = openDevice()) d->mediumImpact();
}

void VibrationsManager::triggerHeavyImpact() {
    if (auto* d = openDevice()) d->heavyImpact();
}

}  // namespace GameFramework::Vibrations
