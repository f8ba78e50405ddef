#pragma once

namespace Skyling::Views::ShopView {

// Told of each character the lottery flashes and of the one it stops on.
class LotteryCallback {
public:
    virtual ~LotteryCallback() = default;
    virtual void handleLotteryStep(int item) = 0;
    virtual void handleLotteryFinished(int item) = 0;
};

}  // namespace Skyling::Views::ShopView
