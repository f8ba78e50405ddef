/*
 * Opens SDL's haptic device 0 on construction and plays each impact as one rumble of fixed
 * strength and length. The handle is stored only once rumble is initialised, so a null handle is
 * the single sign that impacts do nothing. The subsystem flag is kept apart from it, because the
 * subsystem can be running without a usable device.
 */
#include "engine/platform/SdlHapticDevice.h"

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// Strength (0..1) and length of each impact: short taps, stronger ones a
// little longer so they are felt apart.
constexpr float LIGHT_STRENGTH = 0.3f;
constexpr uint32_t LIGHT_MILLISECONDS = 20;
constexpr float MEDIUM_STRENGTH = 0.6f;
constexpr uint32_t MEDIUM_MILLISECONDS = 35;
constexpr float HEAVY_STRENGTH = 1.0f;
constexpr uint32_t HEAVY_MILLISECONDS = 50;

}  // namespace

struct SdlHapticDevice::Impl {
    bool subsystem = false;
    SDL_Haptic* haptic = nullptr;

    void rumble(float strength, uint32_t milliseconds) const {
        if (haptic) SDL_HapticRumblePlay(haptic, strength, milliseconds);
    }
};

SdlHapticDevice::SdlHapticDevice() : impl_(std::make_unique<Impl>()) {
    // No device is the usual case off a phone and needs no message.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    // Set before the device checks, so the destructor balances the init even when one of the
    // returns below is taken.
    impl_->subsystem = true;
    if (SDL_NumHaptics() < 1) return;

    SDL_Haptic* haptic = SDL_HapticOpen(0);
    if (!haptic) {
        Log::warning(std::string("haptics: cannot open the haptic device: ") + SDL_GetError());
        return;
    }
    if (SDL_HapticRumbleSupported(haptic) != SDL_TRUE || SDL_HapticRumbleInit(haptic) != 0) {
        // The handle is still local here, so the destructor would not close it.
        SDL_HapticClose(haptic);
        return;
    }
    impl_->haptic = haptic;
}

SdlHapticDevice::~SdlHapticDevice() {
    // The device is closed before the subsystem it belongs to is shut down.
    if (impl_->haptic) SDL_HapticClose(impl_->haptic);
    if (impl_->subsystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool SdlHapticDevice::available() const {
    return impl_->haptic != nullptr;
}

void SdlHapticDevice::lightImpact() {
    impl_->rumble(LIGHT_STRENGTH, LIGHT_MILLISECONDS);
}
void SdlHapticDevice::mediumImpact() {
    impl_->rumble(MEDIUM_STRENGTH, MEDIUM_MILLISECONDS);
}
void SdlHapticDevice::heavyImpact() {
    impl_->rumble(HEAVY_STRENGTH, HEAVY_MILLISECONDS);
}

}  // namespace Engine
