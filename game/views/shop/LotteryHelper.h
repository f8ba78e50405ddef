#pragma once

#include "game/framework/timing/LerpHelper.h"
#include "game/framework/timing/WaitForTime.h"

#include <vector>

namespace Skyling::Views::ShopView {

class LotteryCallback;

// Flashes through a list of characters at growing intervals and stops on the
// last one flashed. The pause between steps eases in (cubic) from the start
// wait to the end wait over the lottery's duration; no list index is drawn
// twice in a row, also across lotteries of the same helper (lastRandom is
// kept), so the first step of a new helper never lands on the first entry.
class LotteryHelper {
public:
    // Starts, or restarts the timing of a running lottery. The callback is not
    // owned and must outlive the lottery. An empty list starts nothing.
    void startLottery(float waitStartTime, float waitEndTime, float loterryDuration,
                      LotteryCallback* lotteryCallback, const std::vector<int>& availableItems);
    // Advances a running lottery by the frame time.
    void update(float deltaTime);
    // Drops a running lottery without a finish.
    void stopLottery() { lotteryLerpAnimation = false; }

    bool running() const { return lotteryLerpAnimation; }
    int getLastRandom() const { return lastRandom; }
    int getRandomAvailableItem() const { return randomAvailableItem; }

private:
    int drawIndex() const;

    GameFramework::Timing::LerpHelper lotteryWaitTimeLerpHelper;
    GameFramework::Timing::WaitForTime waitForTime;
    bool lotteryLerpAnimation = false;
    LotteryCallback* lotteryCallback = nullptr;
    std::vector<int> availableItems;
    int lastRandom = 0;           // the list index drawn last
    int randomAvailableItem = 0;  // the character drawn last
};

}  // namespace Skyling::Views::ShopView
