#pragma once

#include <memory>
#include <vector>

#include "game/framework/commands/CommandCallback.h"
#include "game/framework/commands/CommandsManager.h"

namespace GameFramework::Commands {

class CommandHandlerFactory;

// Runs each execute call as its own sequence and keeps no list of them: a
// sequence advances only through its commands' completion reports.
//
// Must be owned by a std::shared_ptr (commands refer to it weakly). It owns
// its factory, so the factory must not own the manager in turn.
class DefaultCommandsManager final : public CommandsManager,
                                     public CommandCallback,
                                     public std::enable_shared_from_this<DefaultCommandsManager> {
public:
    explicit DefaultCommandsManager(std::shared_ptr<CommandHandlerFactory> commandHandlerFactory);

    // The first command runs before this returns, and so does every next one
    // that finishes inside its own handler's execute.
    void execute(const std::vector<std::shared_ptr<Command>>& commands) override;

    // Runs the command after this one in its sequence; nothing after the last.
    // No guard: a second report for a command runs the next one again.
    void commandFinished(Command& command) override;

private:
    void executeCommand(const std::shared_ptr<Command>& command);

    std::shared_ptr<CommandHandlerFactory> commandHandlerFactory;
};

}  // namespace GameFramework::Commands
