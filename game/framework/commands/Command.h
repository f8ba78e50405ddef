#pragma once

#include <memory>
#include <string_view>

namespace GameFramework::Commands {

class CommandCallback;
class CommandSequence;

// Base of all commands. A command knows who to tell when it has finished (the
// manager running it) and the sequence it belongs to.
//
// Ownership: a sequence owns the commands that have not started yet; once a
// command starts, whoever holds it (its handler, a view, a service) owns it,
// and the started command keeps its sequence, and so the commands after it,
// alive. Nothing points back strongly, so a sequence that stalls (a command
// without handler, one that never finishes) is freed as soon as nobody holds
// its started commands. The manager is referred to weakly: a report that
// comes after the manager is gone does nothing.
class Command {
public:
    Command() = default;
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Namespace-qualified class name written with dots, e.g.
    // "Skyling.Commands.LevelLoadCommand"; used in the log only.
    virtual std::string_view typeName() const = 0;

    void initCommand(std::weak_ptr<CommandCallback> commandCallback,
                     std::weak_ptr<CommandSequence> commandSequence);

    // Tells the callback that this command has finished.
    void commandFinished();

    std::shared_ptr<CommandCallback> commandCallback() const { return commandCallback_.lock(); }
    std::shared_ptr<CommandSequence> commandSequence() const { return commandSequence_.lock(); }

private:
    friend class CommandSequence;

    std::weak_ptr<CommandCallback> commandCallback_;
    std::weak_ptr<CommandSequence> commandSequence_;
    // Set when the command starts: keeps its sequence alive from then on.
    std::shared_ptr<CommandSequence> startedIn_;
};

}  // namespace GameFramework::Commands
