/*
 * Carries just the game model; handlers recognise it by its class, not by any field.
 */
#pragma once

#include "game/flow/commands/GameCommand.h"

namespace Skyling::Commands {

class LevelCompletedViewCommand final : public GameCommand {
public:
    using GameCommand::GameCommand;
    std::string_view typeName() const override { return "Skyling.Commands.LevelCompletedViewCommand"; }
};

}  // namespace Skyling::Commands
