/*
 * Moves command sequences forward. execute() links the commands to a new sequence and starts the
 * first; each completion report returns through commandFinished(), which finds the command's
 * position and starts the next. Progress lives in the commands and their sequence, so several
 * sequences can be under way at once. Handlers that finish inside execute() nest these calls, one
 * level deeper per command.
 */
#include "game/framework/commands/DefaultCommandsManager.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "game/core/Helper.h"
#include "game/framework/commands/Command.h"
#include "game/framework/commands/CommandHandler.h"
#include "game/framework/commands/CommandHandlerFactory.h"
#include "game/framework/commands/CommandSequence.h"

namespace GameFramework::Commands {

DefaultCommandsManager::DefaultCommandsManager(std::shared_ptr<CommandHandlerFactory> commandHandlerFactory)
    : commandHandlerFactory(std::move(commandHandlerFactory)) {
    // The parameter of the same name has been moved from, so the check must read the member
    // through this.
    if (!this->commandHandlerFactory)
        throw std::invalid_argument("DefaultCommandsManager: no command handler factory");
}

void DefaultCommandsManager::execute(const std::vector<std::shared_ptr<Command>>& commands) {
    if (commands.empty()) return;
    std::weak_ptr<DefaultCommandsManager> self = weak_from_this();
    if (self.expired()) {
        // Completion reports would reach nobody and every sequence would stall.
        throw std::logic_error("DefaultCommandsManager: must be owned by a std::shared_ptr to run commands");
    }
    auto sequence = std::make_shared<CommandSequence>();
    for (const auto& command : commands) {
        // All commands are linked before the first starts, since it may finish within its handler
        // and start the next at once.
        if (command) command->initCommand(self, sequence);
        sequence->append(command);
    }
    // Until this call the local pointer is the sequence's sole owner; afterwards the started
    // command keeps it alive.
    executeCommand(sequence->startCommand(0));
}

void DefaultCommandsManager::commandFinished(Command& command) {
    const auto sequence = command.commandSequence();
    if (!sequence) return;
    const auto index = sequence->indexOf(command);
    if (!index) return;
    // With three commands, a report from index 0 starts index 1, while one from index 2 gives 3 >=
    // 3 and ends here.
    if (*index + 1 >= sequence->size()) return;  // the sequence is over; nobody is told
    const auto next = sequence->startCommand(*index + 1);
    if (!next) return;
    executeCommand(next);
}

void DefaultCommandsManager::executeCommand(const std::shared_ptr<Command>& command) {
    if (!command) return;
    // This reference is released on return, so a handler that finishes later needs another owner.
    const auto handler = commandHandlerFactory->createCommandHandler(command);
    if (!handler) return;  // the sequence stops here, silently
    Helper::Log("Executing command: " + std::string(command->typeName()));
    handler->execute(command);
}

}  // namespace GameFramework::Commands
