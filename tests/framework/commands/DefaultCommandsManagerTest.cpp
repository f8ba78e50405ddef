/*
 * Checks that the commands manager runs a list of commands one after another, moving on only when
 * the current command reports that it has finished. A scripted factory maps type names to handlers
 * that either finish at once or park the command in a journal, where a test can finish it later.
 * The journal records starts, ends and factory calls, which shows the nesting and order of the
 * run. Other tests use weak pointers to check who keeps a sequence alive and when it is freed.
 */
#include "game/framework/commands/DefaultCommandsManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/Helper.h"
#include "game/framework/commands/Command.h"
#include "game/framework/commands/CommandHandler.h"
#include "game/framework/commands/CommandHandlerFactory.h"

namespace {

using namespace GameFramework::Commands;

class NamedCommand : public Command {
public:
    // Adds the prefix that the factory's table also uses, so "A" is known there as "Tests.A".
    explicit NamedCommand(std::string name) : name_("Tests." + std::move(name)) {}
    // Returns a view into the command's own string, valid only while the command lives.
    std::string_view typeName() const override { return name_; }

private:
    std::string name_;
};

enum class Reaction { FinishAtOnce, Wait };

// Records what runs. Handlers that wait park their command where the test can
// finish it later, as a view holding its handler would.
struct Journal {
    std::vector<std::string> events;
    std::vector<std::shared_ptr<Command>> parked;
    int factoryCalls = 0;
};

class ScriptedHandler : public CommandHandler {
public:
    ScriptedHandler(Journal& journal, Reaction reaction) : journal_(journal), reaction_(reaction) {}

    void execute(std::shared_ptr<Command> command) override {
        const std::string name(command->typeName());
        journal_.events.push_back("start " + name);
        if (reaction_ == Reaction::Wait) {
            // Parking takes over the handler's reference, so the command and whatever it keeps
            // alive last until the test drops it.
            journal_.parked.push_back(std::move(command));
            return;
        }
        // The next command starts inside this call, so the "end" entry is written only after the
        // following commands have run or parked.
        command->commandFinished();
        journal_.events.push_back("end " + name);
    }

private:
    Journal& journal_;
    Reaction reaction_;
};

// Knows commands by type name; a name it does not know gets no handler.
class ScriptedFactory : public CommandHandlerFactory {
public:
    ScriptedFactory(Journal& journal, std::map<std::string, Reaction> reactions)
        : journal_(journal), reactions_(std::move(reactions)) {}

    std::shared_ptr<CommandHandler> createCommandHandler(const std::shared_ptr<Command>& command) override {
        // Counted before the null check, so requests for null or unknown commands show up too.
        ++journal_.factoryCalls;
        if (!command) return nullptr;
        auto it = reactions_.find(std::string(command->typeName()));
        if (it == reactions_.end()) return nullptr;
        return std::make_shared<ScriptedHandler>(journal_, it->second);
    }

private:
    Journal& journal_;
    std::map<std::string, Reaction> reactions_;
};

class DefaultCommandsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::clearForTests();
        factory = std::make_shared<ScriptedFactory>(journal, std::map<std::string, Reaction>{
                                                                 {"Tests.A", Reaction::FinishAtOnce},
                                                                 {"Tests.B", Reaction::FinishAtOnce},
                                                                 {"Tests.C", Reaction::FinishAtOnce},
                                                                 {"Tests.W1", Reaction::Wait},
                                                                 {"Tests.W2", Reaction::Wait},
                                                             });
        // The manager must be owned by a std::shared_ptr, as execute() throws otherwise.
        manager = std::make_shared<DefaultCommandsManager>(factory);
    }

    static std::shared_ptr<Command> make(const std::string& name) {
        return std::make_shared<NamedCommand>(name);
    }

    // Finishes the parked command of that name and forgets it.
    void finishParked(const std::string& name) {
        for (size_t i = 0; i < journal.parked.size(); ++i) {
            if (journal.parked[i]->typeName() == "Tests." + name) {
                // Takes its own reference and erases the entry before finishing. Finishing can
                // start a following command that parks itself, which would change the vector
                // during the call.
                auto command = journal.parked[i];
                journal.parked.erase(journal.parked.begin() + static_cast<ptrdiff_t>(i));
                command->commandFinished();
                return;
            }
        }
        FAIL() << name << " is not parked";
    }

    Journal journal;
    std::shared_ptr<ScriptedFactory> factory;
    std::shared_ptr<DefaultCommandsManager> manager;
};

TEST_F(DefaultCommandsManagerTest, EmptyArrayRunsNothing) {
    manager->execute({});
    EXPECT_EQ(journal.factoryCalls, 0);
    EXPECT_TRUE(journal.events.empty());
    EXPECT_TRUE(Engine::Log::lines().empty());
}

TEST_F(DefaultCommandsManagerTest, SynchronousCommandsRunNestedAndInOrderBeforeExecuteReturns) {
    manager->execute({make("A"), make("B"), make("C")});
    // Marks the moment execute() returned, so its place at the end proves that the whole chain ran
    // within the call.
    journal.events.push_back("returned");
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"start Tests.A", "start Tests.B", "start Tests.C", "end Tests.C",
                                        "end Tests.B", "end Tests.A", "returned"}));
    EXPECT_EQ(Engine::Log::lines(),
              (std::vector<std::string>{"Executing command: Tests.A", "Executing command: Tests.B",
                                        "Executing command: Tests.C"}));
}

TEST_F(DefaultCommandsManagerTest, TheCommandLineGoesThroughTheGamesLogToTheConsole) {
    std::vector<std::string> console;
    Helper::setConsoleSink([&console](const std::string& line) { console.push_back(line); });
    manager->execute({make("A")});
    // Removes the sink before the vector it refers to goes out of scope.
    Helper::setConsoleSink({});
    EXPECT_EQ(console, std::vector<std::string>{"Executing command: Tests.A"});
}

TEST_F(DefaultCommandsManagerTest, CommandWithoutHandlerEndsItsSequenceSilently) {
    // The unknown command gets no handler, so C is not reached. A still ends normally, because the
    // stall returns to it like any other step.
    manager->execute({make("A"), make("Unknown"), make("C")});
    manager->execute({nullptr, make("B")});
    EXPECT_EQ(journal.events, (std::vector<std::string>{"start Tests.A", "end Tests.A"}));
    EXPECT_EQ(Engine::Log::lines(), std::vector<std::string>{"Executing command: Tests.A"});
}

TEST_F(DefaultCommandsManagerTest, CompletionOfTheLastCommandCausesNothing) {
    manager->execute({make("A"), make("W1")});
    // Taken while W1 is still waiting, so any further factory request or log line must come from
    // its completion.
    const int callsBefore = journal.factoryCalls;
    const size_t linesBefore = Engine::Log::lines().size();
    finishParked("W1");
    EXPECT_EQ(journal.factoryCalls, callsBefore);
    EXPECT_EQ(Engine::Log::lines().size(), linesBefore);
    // A's "end" comes after W1's start because W1 parked and returned control to A. Finishing W1
    // adds no entry, since a waiting handler writes none.
    EXPECT_EQ(journal.events, (std::vector<std::string>{"start Tests.A", "start Tests.W1", "end Tests.A"}));
}

TEST_F(DefaultCommandsManagerTest, SequencesSideBySideAdvanceIndependently) {
    manager->execute({make("W1"), make("A")});
    manager->execute({make("W2"), make("B")});
    EXPECT_EQ(journal.events, (std::vector<std::string>{"start Tests.W1", "start Tests.W2"}));

    finishParked("W2");
    EXPECT_EQ(journal.events.back(), "end Tests.B");
    // Two starts from the waiting commands plus the start and end of B make four.
    EXPECT_EQ(journal.events.size(), 4u) << "the first sequence must not move";

    finishParked("W1");
    EXPECT_EQ(journal.events, (std::vector<std::string>{"start Tests.W1", "start Tests.W2", "start Tests.B",
                                                        "end Tests.B", "start Tests.A", "end Tests.A"}));
}

TEST_F(DefaultCommandsManagerTest, AHeldCommandKeepsTheRestOfItsSequenceAlive) {
    std::weak_ptr<Command> later;
    {
        auto next = make("C");
        // A weak pointer watches C without keeping it alive. Once the block ends, only the
        // sequence itself can still hold it.
        later = next;
        manager->execute({make("W1"), next});
    }
    // Only the parked W1 is held now, yet C must still be there to run.
    ASSERT_FALSE(later.expired());
    finishParked("W1");
    EXPECT_EQ(journal.events.back(), "end Tests.C");
}

TEST_F(DefaultCommandsManagerTest, StalledAndFinishedSequencesAreFreed) {
    std::vector<std::weak_ptr<Command>> watched;
    auto run = [&](std::vector<std::string> names) {
        std::vector<std::shared_ptr<Command>> commands;
        for (const auto& name : names) {
            commands.push_back(make(name));
            // Only weak references are kept, and the strong ones go away when the lambda returns.
            watched.push_back(commands.back());
        }
        manager->execute(commands);
    };
    run({"A", "B"});             // finishes
    run({"A", "Unknown", "C"});  // stalls at a command without handler
    run({"W1", "C"});            // waits, then is abandoned
    auto waitingTwice = make("W2");
    watched.push_back(waitingTwice);
    // The same command stands first and last, so its sequence refers back to the command that is
    // waiting. If ownership followed that path it would form a cycle, and clearing the parked list
    // would free nothing.
    manager->execute({waitingTwice, make("C"), waitingTwice});  // listed twice
    waitingTwice.reset();

    // Only W1 and W2 are parked: the first run finished and the second stopped at the unknown
    // command.
    ASSERT_EQ(journal.parked.size(), 2u);
    // Drops the last outside references without finishing the commands, as when a waiting sequence
    // is abandoned.
    journal.parked.clear();
    for (size_t i = 0; i < watched.size(); ++i)
        EXPECT_TRUE(watched[i].expired()) << "command " << i << " leaked";
}

TEST_F(DefaultCommandsManagerTest, AReportAfterTheManagerIsGoneDoesNothing) {
    manager->execute({make("W1"), make("C")});
    const int callsBefore = journal.factoryCalls;
    manager.reset();
    // W1 outlives the manager and still reports. The report must find the manager gone and leave C
    // unstarted, so the factory count stays as it was.
    finishParked("W1");
    EXPECT_EQ(journal.factoryCalls, callsBefore);
}

TEST(DefaultCommandsManager, MisuseIsReportedLoudly) {
    // A null factory is refused at construction, not at the first command.
    EXPECT_THROW(DefaultCommandsManager(nullptr), std::invalid_argument);
    Journal journal;
    DefaultCommandsManager onTheStack(
        std::make_shared<ScriptedFactory>(journal, std::map<std::string, Reaction>{}));
    // No std::shared_ptr owns this manager, so execute() refuses even a valid command list with a
    // logic error.
    EXPECT_THROW(onTheStack.execute({std::make_shared<NamedCommand>("A")}), std::logic_error);
}

}  // namespace
