#pragma once

#include "engine/core/Color32.h"
#include "engine/ui/UiOperationTarget.h"
#include "engine/ui/UiPointerDownHandler.h"
#include "game/framework/views/UIView.h"

#include <memory>

namespace Engine {
class Animator;
class Node;
class UiImage;
class UiText;
}  // namespace Engine

namespace Skyling::Views {

class HomeViewCallback;
class HomeViewData;

// The screen before play: the map of the current group of five levels, the
// play prompt, the settings panel with the haptics switch, the consent, social
// and shop buttons. A press that no button takes starts the level.
class HomeViewScript final : public GameFramework::Views::UIView,
                             public Engine::UiOperationTarget,
                             public Engine::UiPointerDownHandler {
public:
    Engine::Color32 prevColor{6, 241, 13, 255};
    Engine::Color32 currentColor{6, 160, 241, 255};
    Engine::Color32 nextColor{180, 180, 180, 255};

    // editor-set
    Engine::Animator* settingsAnimator = nullptr;
    Engine::Node* level1Panel = nullptr;
    Engine::Node* level2Panel = nullptr;
    Engine::Node* level3Panel = nullptr;
    Engine::Node* level4Panel = nullptr;
    Engine::Node* level5Panel = nullptr;
    Engine::UiText* holdToPlayText = nullptr;
    Engine::UiImage* settingVibrateImage = nullptr;
    Engine::Node* shopButtonNotification = nullptr;

    bool settingsOpen = false;
    std::shared_ptr<HomeViewData> homeViewData;
    std::shared_ptr<HomeViewCallback> homeViewCallback;

    const char* typeName() const override { return "HomeViewScript"; }
    void describe(Engine::Fields& fields) override;

    void refreshPresentation(std::shared_ptr<GameFramework::Views::UIViewData> homeViewData,
                             std::shared_ptr<GameFramework::Views::UIViewCallback> homeViewCallback) override;
    void declareParts(GameFramework::Views::ViewParts& parts) override;

    // Button operations.
    void onVibrateClick();
    void onGDPRClick();
    void onInstagramClick();
    void onTikTokClick();
    void onShopClick();
    void onSettingsClick();

    void onPointerDown(const Engine::UiPointerEvent& event) override;
    bool invokeOperation(std::string_view name, int argument, bool hasArgument) override {
        return invokeDeclaredOperation(name, argument, hasArgument);
    }

    // The four numbered panels and their colours for the displayed level.
    void refreshLevelMap(int levelDisplay);

private:
    Engine::Node* numberedPanel(int index) const;
    void setPanelColor(Engine::Node* panel, Engine::Color32 color);
};

}  // namespace Skyling::Views
