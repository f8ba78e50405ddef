#pragma once

#include <memory>
#include <vector>

namespace GameFramework::Commands {

class Command;

// Runs commands as a sequence: the first at once, each next one when the one
// before reports completion.
class CommandsManager {
public:
    virtual ~CommandsManager() = default;
    virtual void execute(const std::vector<std::shared_ptr<Command>>& commands) = 0;
};

}  // namespace GameFramework::Commands
