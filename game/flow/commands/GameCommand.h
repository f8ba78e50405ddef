#pragma once

#include "game/framework/commands/Command.h"

namespace Skyling::Model {
struct GameModel;
}

namespace Skyling::Commands {

// A command of the game: it carries the scene's model and nothing else.
class GameCommand : public GameFramework::Commands::Command {
public:
    explicit GameCommand(Model::GameModel* gameModel) : gameModel(gameModel) {}
    Model::GameModel* const gameModel;
};

}  // namespace Skyling::Commands
