/*
 * Checks how the data folder is chosen and created, using temporary folders and borrowed
 * environment variables. locate() only works out the path: an override wins, then an absolute
 * XDG_DATA_HOME, then HOME. resolve() also creates the folder and throws when it cannot.
 */
#include "engine/platform/DataFolder.h"

#include "engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace {

using Engine::DataFolder;
namespace fs = std::filesystem;

// Sets or clears an environment variable for one test and puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string before the variable changes, because setenv and unsetenv may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFolder, ChoosesOverrideThenXdgDataHomeThenHome) {
    TempFolder temp;
    const std::string home = (temp.path() / "home").string();
    const std::string xdg = (temp.path() / "xdg").string();
    ScopedEnv homeEnv("HOME", home);

    struct Case {
        std::optional<std::string> xdgDataHome;
        fs::path dataDirOverride;
        fs::path expected;
    };
    const Case cases[] = {
        {xdg, temp.path() / "custom", temp.path() / "custom"},
        {xdg, {}, fs::path(xdg) / "skyling"},
        {std::nullopt, {}, fs::path(home) / ".local/share/skyling"},
        {"", {}, fs::path(home) / ".local/share/skyling"},
        {"relative/data", {}, fs::path(home) / ".local/share/skyling"},  // not a valid XDG_DATA_HOME
    };
    for (const Case& c : cases) {
        // Scoped to one pass of the loop, so each case starts from the restored value. An empty
        // optional means unset, which is a different case from set but empty.
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(DataFolder::locate(c.dataDirOverride), c.expected) << c.xdgDataHome.value_or("(unset)");
    }
    EXPECT_FALSE(fs::exists(home));  // locate() touches nothing
}

TEST(DataFolder, RelativeOverrideIsMadeAbsolute) {
    EXPECT_EQ(DataFolder::locate("some/dir"), fs::current_path() / "some/dir");
}

TEST(DataFolder, ResolveCreatesTheFolderAndItsParents) {
    TempFolder temp;
    ScopedEnv xdgEnv("XDG_DATA_HOME", (temp.path() / "a/b").string());
    const fs::path folder = DataFolder::resolve();
    EXPECT_EQ(folder, temp.path() / "a/b/skyling");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(DataFolder::resolve(), folder);  // already there
}

TEST(DataFolder, ResolveNamesTheFolderWhenItCannotBeCreated) {
    TempFolder temp;
    // A plain file stands in the way: the first path is the file itself, the second would need it
    // as a parent folder.
    const fs::path blocker = temp.path() / "file";
    std::ofstream(blocker) << "not a folder";
    for (const fs::path& wanted : {blocker, blocker / "data"}) {
        try {
            DataFolder::resolve(wanted);
            // ADD_FAILURE records the failure and lets the loop reach the second path, where FAIL
            // would leave the test.
            ADD_FAILURE() << "no error for " << wanted;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(wanted.string()), std::string::npos) << error.what();
        }
    }
}

}  // namespace
