/*
 * Lets the level-failed screen tell its handler that the player wants a restart.
 */
#pragma once

namespace Skyling::Views {

class LevelFailedViewCallback {
public:
    virtual ~LevelFailedViewCallback() = default;
    virtual void onRestartLevelButtonClick() = 0;
    virtual void onContinueLevelButtonClick() = 0;
};

}  // namespace Skyling::Views
