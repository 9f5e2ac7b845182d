// SPDX-License-Identifier: GPL-3.0-or-later
// What a command tells the user once it has ended, or instead of starting: the window shows each
// in its message box, the companion prints it. Texts are Shift_JIS.
#pragma once

#include "commands/create/creation_lines.h"

#include <memory>
#include <string>
#include <vector>

namespace kurovane {

struct Notice {
    enum class Kind {
        Error,  // error icon, OK, the window's caption as title
        Report, // information sound, then a plain box titled with the application's name
    };
    Kind kind = Kind::Error;
    std::string message;
    std::string cause; // what the user can act on, under the message; empty when nothing more is known
    std::string path;  // the file an error is about: the window shows the message alone, a console names it
    // What became of each line of the run, where it kept them: the window offers them as details.
    std::shared_ptr<const CreationLines> lines;
};

using Notices = std::vector<Notice>;

inline Notice ErrorNotice(std::string message, std::string cause = {})
{
    return {Notice::Kind::Error, std::move(message), std::move(cause), {}, {}};
}

inline Notice ReportNotice(std::string message)
{
    return {Notice::Kind::Report, std::move(message), {}, {}, {}};
}

} // namespace kurovane
