#pragma once

#include <memory>

namespace GameFramework::Commands {

class Command;
class CommandHandler;

// Decides which handler carries a command out.
class CommandHandlerFactory {
public:
    virtual ~CommandHandlerFactory() = default;
    // A new handler for the command, or none (also for an empty command).
    virtual std::shared_ptr<CommandHandler> createCommandHandler(const std::shared_ptr<Command>& command) = 0;
};

}  // namespace GameFramework::Commands
