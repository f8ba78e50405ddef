#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/TemplateRef.h"

#include <memory>

namespace Skyling::Model {
struct GameModel;
}
namespace GameFramework::Commands {
class CommandsManager;
}
namespace GameFramework::Views {
class DefaultUIViewsManager;
}

// The start-up scene's one behaviour: asks for consent (and for tracking
// authorization) while none is stored, then loads the stored level through
// the command queue; connects the attribution SDK at start and on every
// resume while this scene is loaded.
class StartupManagerScript : public Engine::Behaviour {
public:
    StartupManagerScript();
    ~StartupManagerScript() override;

    // editor-set
    Engine::TemplateRef gdprViewTemplate;

    const char* typeName() const override { return "StartupManagerScript"; }
    void describe(Engine::Fields& fields) override;
    void start() override;  // the start-up sequence
    void onApplicationPause(bool paused) override;

    void RequestAuthorizationTracking();
    void TenjinConnect();

    // The scene's services (null before the start).
    Skyling::Model::GameModel* gameModel() const;
    GameFramework::Views::DefaultUIViewsManager* uiViewsManager() const;
    GameFramework::Commands::CommandsManager* commandsManager() const;

private:
    struct Services;
    std::unique_ptr<Services> services_;
};
