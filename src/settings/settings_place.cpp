// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_place.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace kurovane {
namespace {

namespace fs = std::filesystem;

// An empty HOME counts as unset, and the password database entry of the real user id is asked
// next. With neither, the result is an empty string.
std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

bool IsSystemFolder(const fs::path& folder)
{
    const fs::path usr("/usr");
    // Compares whole path components, so "/usr/bin" matches and "/usrlocal" does not. Passing both
    // end iterators keeps a folder shorter than "/usr" from being read past its end.
    const auto [end, unused] = std::mismatch(usr.begin(), usr.end(), folder.begin(), folder.end());
    return end == usr.end();
}

} // namespace

std::string UserSettingsFolder()
{
    // Relative values of the variable are to be ignored, as the base directory rules say.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    fs::path base = xdg && fs::path(xdg).is_absolute() ? fs::path(xdg) : fs::path();
    if (base.empty()) {
        const std::string home = HomeFolder();
        if (home.empty())
            return {};
        base = fs::path(home) / ".config";
    }
    return (base / "kurovane").string();
}

std::string SettingsFilePathFor(const std::string& executablePath)
{
    const fs::path executable(executablePath);
    const fs::path folder = executable.parent_path();
    const std::string user = UserSettingsFolder();
    // Without a user folder the executable's own folder is taken even if it is not writable:
    // "/opt/k/app" gives "/opt/k/app.ini".
    if (user.empty() || (!IsSystemFolder(folder) && ::access(folder.c_str(), W_OK) == 0))
        return (folder / executable.stem()).string() + ".ini";
    return (fs::path(user) / "kurovane.ini").string();
}

} // namespace kurovane
