#pragma once

namespace GameFramework::Effects {

// Told once when the coins of a reward have all landed.
class CoinsRewardEffectCallback {
public:
    virtual ~CoinsRewardEffectCallback() = default;
    virtual void onCoinsRewardEffectComplete() = 0;
};

}  // namespace GameFramework::Effects
