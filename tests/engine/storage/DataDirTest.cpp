// The data folder chain: command line, RECESS_DATA_DIR, XDG_DATA_HOME, then the home folder.
#include "engine/storage/DataDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

/// Sets (or, for nullopt, unsets) an environment variable and restores the old value at scope end.
class EnvOverride {
public:
    // The old value is copied before Apply changes the variable, because the pointer from getenv
    // may not stay valid after setenv. If the variable was not set, old_ stays empty and the
    // destructor unsets it again.
    EnvOverride(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        Apply(value);
    }
    ~EnvOverride() { Apply(old_); }
    // A copy would restore the variable a second time, possibly over a later override.
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    // An empty string is set as an empty value, which differs from unsetting; the cases below
    // depend on that difference.
    void Apply(const std::optional<std::string>& value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Only the pointer is kept, so the name must outlive this object. String literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDir, FollowsTheChainInOrder) {
    using O = std::optional<std::string>;
    // The command line and RECESS_DATA_DIR name the data folder itself, while the XDG and home
    // folders get a subfolder appended. An empty value falls through to the next source.
    const struct {
        const char* name;
        O commandLine, recess, xdg, home;
        const char* expected;
    } cases[] = {
        {"command line wins", "/cli", "/env", "/xdg", "/home/u", "/cli"},
        {"relative command line kept", "saves", "/env", "/xdg", "/home/u", "saves"},
        {"environment next", std::nullopt, "/env", "/xdg", "/home/u", "/env"},
        {"empty command line ignored", "", "/env", "/xdg", "/home/u", "/env"},
        {"XDG next", std::nullopt, std::nullopt, "/xdg", "/home/u", "/xdg/recess-rounds"},
        {"empty environment ignored", std::nullopt, "", "/xdg", "/home/u", "/xdg/recess-rounds"},
        {"relative XDG ignored", std::nullopt, std::nullopt, "xdg", "/home/u",
         "/home/u/.local/share/recess-rounds"},
        {"home last", std::nullopt, std::nullopt, std::nullopt, "/home/u",
         "/home/u/.local/share/recess-rounds"},
        {"empty XDG ignored", std::nullopt, std::nullopt, "", "/home/u",
         "/home/u/.local/share/recess-rounds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three variables are overridden in each case, even when unset, so the settings of the
        // machine running the test cannot leak in. They are restored at the end of each pass.
        EnvOverride recess("RECESS_DATA_DIR", c.recess);
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvOverride home("HOME", c.home);
        EXPECT_EQ(DefaultDataDir(c.commandLine), std::filesystem::path(c.expected));
    }
}

TEST(DefaultDataDir, WithoutHomeStillGivesAnAbsoluteFolder) {
    EnvOverride recess("RECESS_DATA_DIR", std::nullopt);
    EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
    EnvOverride home("HOME", std::nullopt);
    // With every source gone the exact location is left open; only an absolute path and the folder
    // name are required.
    const std::filesystem::path dir = DefaultDataDir(std::nullopt);
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_EQ(dir.filename(), "recess-rounds");
}

}  // namespace
