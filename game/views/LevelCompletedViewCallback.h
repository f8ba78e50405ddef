/*
 * Lets the level-completed screen pass its claim presses to whoever opened it.
 */
#pragma once

namespace Skyling::Views {

class LevelCompletedViewCallback {
public:
    virtual ~LevelCompletedViewCallback() = default;
    virtual void onClaimClick() = 0;
    virtual void onClaimMultiplierClick() = 0;
};

}  // namespace Skyling::Views
