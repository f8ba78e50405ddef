#include "game/framework/commands/Command.h"

#include <utility>

#include "game/framework/commands/CommandCallback.h"

namespace GameFramework::Commands {

void Command::initCommand(std::weak_ptr<CommandCallback> commandCallback,
                          std::weak_ptr<CommandSequence> commandSequence) {
    commandCallback_ = std::move(commandCallback);
    commandSequence_ = std::move(commandSequence);
    startedIn_.reset();
}

void Command::commandFinished() {
    // Held locally: the callback may run code that drops the last other owner.
    if (auto callback = commandCallback_.lock()) callback->commandFinished(*this);
}

}  // namespace GameFramework::Commands
