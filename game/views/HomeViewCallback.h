#pragma once

namespace GameFramework::Views {
class UIView;
}

namespace Skyling::Views {

// What the home screen reports; its handler does the work.
class HomeViewCallback {
public:
    virtual ~HomeViewCallback() = default;
    virtual void onPlayClick() = 0;
    // The home view passes itself so that the handler can redraw it.
    virtual void onVibrateClick(GameFramework::Views::UIView* homeView) = 0;
    virtual void onInstagramClick() = 0;
    virtual void onTikTokClick() = 0;
    virtual void onGDPRClick() = 0;
    virtual void onShopClick() = 0;
};

}  // namespace Skyling::Views
