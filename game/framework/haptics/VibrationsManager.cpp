#include "game/framework/haptics/VibrationsManager.h"

#include "engine/platform/HapticDevice.h"

namespace GameFramework::Vibrations {
namespace {

bool gate = false;
Engine::HapticDevice* device = nullptr;

Engine::HapticDevice* openDevice() {
    return gate ? device : nullptr;
}

}  // namespace

void VibrationsManager::setVibrations(bool vibrations) {
    gate = vibrations;
}
bool VibrationsManager::vibrations() {
    return gate;
}

void VibrationsManager::setHapticDevice(Engine::HapticDevice* hapticDevice) {
    device = hapticDevice;
}
Engine::HapticDevice* VibrationsManager::hapticDevice() {
    return device;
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
