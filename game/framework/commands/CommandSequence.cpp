#include "game/framework/commands/CommandSequence.h"

#include <utility>

#include "game/framework/commands/Command.h"

namespace GameFramework::Commands {

void CommandSequence::append(std::shared_ptr<Command> command) {
    Entry entry;
    entry.command = command;
    entry.unstarted = std::move(command);
    commands.push_back(std::move(entry));
}

std::optional<size_t> CommandSequence::indexOf(const Command& command) const {
    for (size_t i = 0; i < commands.size(); ++i) {
        if (auto held = commands[i].command.lock(); held.get() == &command) return i;
    }
    return std::nullopt;
}

std::shared_ptr<Command> CommandSequence::commandAt(size_t index) const {
    if (index >= commands.size()) return nullptr;
    return commands[index].command.lock();
}

std::shared_ptr<Command> CommandSequence::startCommand(size_t index) {
    auto command = commandAt(index);
    if (!command) return nullptr;
    // Drop every owning entry of this command (it may be listed twice), or the
    // started command and the sequence would own each other.
    for (auto& entry : commands) {
        if (entry.unstarted == command) entry.unstarted.reset();
    }
    if (command->commandSequence_.lock().get() == this) command->startedIn_ = weak_from_this().lock();
    return command;
}

}  // namespace GameFramework::Commands
