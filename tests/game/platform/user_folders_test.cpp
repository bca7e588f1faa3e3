// The user's data folder from the environment: only absolute paths are taken.
#include "game/platform/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or unsets a variable for the life of the object, then puts it back.
class ScopedVariable {
  public:
    // The current value is saved before it is changed, so the destructor can put it back. Only the
    // name pointer is kept, so the string must outlive the object.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that was unset before is unset again, not set to empty.
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserDataFolder, XdgDataHomeElseTheHomesLocalShareAndNeverARelativePath) {
    struct Case {
        std::optional<std::string> xdg_data_home, home;
        const char* folder;
    };
    // An empty or relative XDG_DATA_HOME falls back to HOME/.local/share. A relative HOME is
    // refused as well, and with no absolute candidate the result is an empty path.
    const Case cases[] = {
        {"/data/of/user", "/home/user", "/data/of/user"},
        {std::nullopt, "/home/user", "/home/user/.local/share"},
        {"", "/home/user", "/home/user/.local/share"},
        {"relative/data", "/home/user", "/home/user/.local/share"},
        {"relative/data", "relative/home", ""},
        {std::nullopt, std::nullopt, ""},
        {"/data/of/user", std::nullopt, "/data/of/user"},
    };
    for (const Case& c : cases) {
        // The two objects restore in reverse order of declaration, and each touches only its own
        // variable.
        ScopedVariable data("XDG_DATA_HOME", c.xdg_data_home);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(UserDataFolder(), std::filesystem::path(c.folder))
            << "XDG_DATA_HOME " << c.xdg_data_home.value_or("(unset)") << ", HOME "
            << c.home.value_or("(unset)");
    }
}

}  // namespace
