#pragma once

namespace GameFramework::Commands {

class Command;

// Told when a command has finished; the commands manager that runs it.
class CommandCallback {
public:
    virtual ~CommandCallback() = default;
    virtual void commandFinished(Command& command) = 0;
};

}  // namespace GameFramework::Commands
