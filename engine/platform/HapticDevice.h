#pragma once

namespace Engine {

// The device's haptic facility: one short impact of a given strength per call.
// Calls return at once; an impact asked for while another plays is passed on.
class HapticDevice {
public:
    virtual ~HapticDevice() = default;

    virtual void lightImpact() = 0;
    virtual void mediumImpact() = 0;
    virtual void heavyImpact() = 0;
};

}  // namespace Engine
