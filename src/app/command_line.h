// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's command line, read before Qt is started: --help and --version answer
// without a display, an option that is neither ours nor Qt's is refused rather than opened as a
// file, and Qt's own options are left for Qt.
#pragma once

#include <string>
#include <vector>

namespace kurovane {

struct WindowCommandLine {
    enum class Action { Open, Help, Version, Refuse };
    Action action = Action::Open;
    std::vector<std::string> files; // to open, in order (Open)
    std::string refused;            // the argument refused (Refuse)
};

// args without the program's name. Everything after "--" is a file.
WindowCommandLine ReadWindowCommandLine(const std::vector<std::string>& args);

// What --help prints.
const std::string& WindowUsage();

} // namespace kurovane
