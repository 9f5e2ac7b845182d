// SPDX-License-Identifier: GPL-3.0-or-later
#include "temp_dir.h"
#include "settings/settings_place.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using kurovane::SettingsFilePathFor;
using kurovane::UserSettingsFolder;

namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
public:
    // A null value unsets the variable, which is not the same as setting it to an empty string.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // Copied before the change, since setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* name_;
    // Empty when the variable was unset, so the destructor unsets it again.
    std::optional<std::string> old_;
};

TEST(SettingsPlace, BesideAWritableExecutableElseInTheUsersFolder)
{
    TempDir dir;
    const ScopedEnv home("HOME", "/home/driver");
    // Unset, so the expected user folder is built from HOME.
    const ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
    const std::string user = "/home/driver/.config/kurovane/kurovane.ini";
    // Beside the executable the extension gives way to .ini, so test_app.bin expects test_app.ini.
    const std::pair<std::string, std::string> cases[] = {
        {dir.Path("kurovane"), dir.Path("kurovane.ini")},
        {dir.Path("test_app.bin"), dir.Path("test_app.ini")},
        {"/usr/bin/kurovane", user},          // installed, even for root who could write there
        {"/usr/local/bin/kurovane", user},
        {"/no/such/folder/kurovane", user},   // a folder that cannot be written
    };
    for (const auto& [executable, expected] : cases)
        EXPECT_EQ(SettingsFilePathFor(executable), expected) << executable;
}

TEST(SettingsPlace, UserFolderFollowsTheBaseDirectoryRules)
{
    const ScopedEnv home("HOME", "/home/driver");
    {
        const ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg");
        EXPECT_EQ(UserSettingsFolder(), "/cfg/kurovane");
    }
    // An empty value and a relative path both count as unset, so the folder under HOME is
    // expected.
    for (const char* ignored : {"", "relative/cfg"}) {
        const ScopedEnv xdg("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(UserSettingsFolder(), "/home/driver/.config/kurovane") << ignored;
    }
}

} // namespace
