#pragma once

#include <memory>

namespace GameFramework::Commands {

class Command;

// Carries one command out and reports its completion, now or later, through
// command->commandFinished(). A handler that finishes later keeps the
// command; holding it keeps the command's sequence alive.
class CommandHandler {
public:
    virtual ~CommandHandler() = default;
    virtual void execute(std::shared_ptr<Command> command) = 0;
};

}  // namespace GameFramework::Commands
