#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace GameFramework::Commands {

class Command;

// The ordered commands of one execute call. Created empty; see Command for
// who owns what.
class CommandSequence : public std::enable_shared_from_this<CommandSequence> {
public:
    // Appends the command (an empty one too: the sequence stops there). The
    // sequence owns it until it starts.
    void append(std::shared_ptr<Command> command);

    size_t size() const { return commands.size(); }

    // Position of the first occurrence of the command, if it is in the list.
    std::optional<size_t> indexOf(const Command& command) const;

    // The command at the position, or empty when there is none or it is gone.
    std::shared_ptr<Command> commandAt(size_t index) const;

    // Hands the command at the position to whoever runs it: the sequence stops
    // owning it, and the command keeps the sequence alive from now on.
    std::shared_ptr<Command> startCommand(size_t index);

private:
    struct Entry {
        std::weak_ptr<Command> command;
        std::shared_ptr<Command> unstarted;  // set until the command starts
    };

    std::vector<Entry> commands;
};

}  // namespace GameFramework::Commands
