// SPDX-License-Identifier: GPL-3.0-or-later
// Where the settings file lives, for the window and the command-line companion alike.
#pragma once

#include <string>

namespace kurovane {

// The executable's path with the extension ".ini" when its folder is writable (a copy carried
// on a stick keeps its settings with it); otherwise, for an installed program, "kurovane.ini" in
// the user's configuration folder ($XDG_CONFIG_HOME, else ~/.config, then "kurovane"). Folders
// under /usr are always taken as installed ones: root may write there, but the system's files
// are no place for one user's settings.
std::string SettingsFilePathFor(const std::string& executablePath);

// The user's configuration folder for this program; empty when there is no home folder to find.
std::string UserSettingsFolder();

} // namespace kurovane
