/*
 * Passes the rate and later choices of the rating prompt to its handler.
 */
#pragma once

namespace Skyling::Views {

class RateViewCallback {
public:
    virtual ~RateViewCallback() = default;
    virtual void onRateButtonClick() = 0;
    virtual void onRateLaterButtonClick() = 0;
};

}  // namespace Skyling::Views
