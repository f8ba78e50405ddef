/*
 * Draws random list entries on a timer whose pause is interpolated while the lottery runs, and
 * reports each draw and then the last one. startLottery copies the list and sets both timers, and
 * update does the rest, once per frame.
 */
#include "game/views/shop/LotteryHelper.h"

#include "engine/core/Random.h"
#include "game/views/shop/LotteryCallback.h"

namespace Skyling::Views::ShopView {

void LotteryHelper::startLottery(float waitStartTime, float waitEndTime, float loterryDuration,
                                 LotteryCallback* callback, const std::vector<int>& items) {
    if (items.empty()) return;  // nothing to draw from
    lotteryCallback = callback;
    availableItems = items;
    lotteryWaitTimeLerpHelper.startLerp(waitStartTime, waitEndTime, loterryDuration,
                                        Engine::Easing::Curve::InCubic);
    waitForTime.start(waitStartTime);
    lotteryLerpAnimation = true;
}

int LotteryHelper::drawIndex() const {
    const int count = static_cast<int>(availableItems.size());
    // The upper bound has to be exclusive, since the result indexes the list.
    int r = Engine::Random::range(0, count);
    // With a single entry there is nothing else to draw: take it.
    if (count > 1)
        while (r == lastRandom) r = Engine::Random::range(0, count);
    return r;
}

void LotteryHelper::update(float deltaTime) {
    if (!lotteryLerpAnimation) return;
    const float wait = lotteryWaitTimeLerpHelper.updateLerp(deltaTime);
    // The step comes before the finish test, so a draw made in the last frame is the one reported
    // as final.
    if (waitForTime.update(deltaTime)) {
        waitForTime.start(wait);
        lastRandom = drawIndex();
        randomAvailableItem = availableItems[static_cast<size_t>(lastRandom)];
        if (lotteryCallback) lotteryCallback->handleLotteryStep(randomAvailableItem);
    }
    if (lotteryWaitTimeLerpHelper.doneLerp()) {
        // Cleared before the callback, so a lottery started from inside the handler keeps running.
        lotteryLerpAnimation = false;
        if (lotteryCallback) lotteryCallback->handleLotteryFinished(randomAvailableItem);
    }
}

}  // namespace Skyling::Views::ShopView
