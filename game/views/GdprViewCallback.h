/*
 * Lets the consent view report acceptance and requests for the terms or privacy text without
 * knowing who handles them.
 */
#pragma once

namespace Skyling::Views {

class GdprViewCallback {
public:
    virtual ~GdprViewCallback() = default;
    virtual void onGdprAcceptClick() = 0;
    virtual void onTermsClick() = 0;
    virtual void onPrivacyClick() = 0;
};

}  // namespace Skyling::Views
