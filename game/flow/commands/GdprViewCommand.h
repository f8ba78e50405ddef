/*
 * Adds no data to GameCommand: its class and type name alone mark the command.
 */
#pragma once

#include "game/flow/commands/GameCommand.h"

namespace Skyling::Commands {

class GdprViewCommand final : public GameCommand {
public:
    using GameCommand::GameCommand;
    std::string_view typeName() const override { return "Skyling.Commands.GdprViewCommand"; }
};

}  // namespace Skyling::Commands
