// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kurovane {
namespace {

// The options every Qt program takes (Qt's documentation of QGuiApplication and QApplication),
// with one dash or two; Qt removes them from the arguments itself.
constexpr std::array<std::string_view, 12> kQtOptionsWithValue{
    "style", "stylesheet", "platform", "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "display", "geometry"};
constexpr std::array<std::string_view, 8> kQtFlags{
    "widgetcount", "reverse", "nograb", "dograb", "sync", "qmljsdebugger", "dialogs", "fontengine"};

// N is deduced, so the same search serves both tables, 12 names and 8; the match is exact and
// case-sensitive.
template <size_t N>
bool Holds(const std::array<std::string_view, N>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// One pass from left to right, where the first help, version or unknown option ends the reading.
// After "a.pmf --help" the action is Help though files already holds a.pmf, so files counts only
// for Open.
WindowCommandLine ReadWindowCommandLine(const std::vector<std::string>& args)
{
    WindowCommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // The + 1 leaves out the "--" itself; when that is the last argument the range is
            // empty.
            line.files.insert(line.files.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (arg == "--help" || arg == "-h") {
            line.action = WindowCommandLine::Action::Help;
            return line;
        }
        if (arg == "--version") {
            line.action = WindowCommandLine::Action::Version;
            return line;
        }
        // An empty argument and a lone "-" are too short to be options and count as files.
        if (arg.size() < 2 || arg[0] != '-') {
            line.files.push_back(arg);
            continue;
        }
        std::string_view name(arg);
        name.remove_prefix(name.rfind("--", 0) == 0 ? 2 : 1);
        const size_t equals = name.find('=');
        const bool valueGiven = equals != std::string_view::npos;
        // Without "=" equals is npos and the whole name stays; "--style=fusion" is cut to "style".
        name = name.substr(0, equals);
        if (Holds(kQtOptionsWithValue, name)) {
            // In "-platform offscreen" the next argument would otherwise be taken for a file. If
            // the option comes last, i merely passes the end and the loop stops.
            if (!valueGiven)
                ++i; // its value, whatever it looks like
            continue;
        }
        // The name was cut at "=", so a flag written with a value passes here too.
        if (Holds(kQtFlags, name))
            continue;
        line.action = WindowCommandLine::Action::Refuse;
        // Kept as typed, with its dashes and any "=value".
        line.refused = arg;
        return line;
    }
    return line;
}

const std::string& WindowUsage()
{
    // Built once, on the first call, so the returned reference stays valid afterwards.
    static const std::string usage =
        "Usage: kurovane [--] [FILE...]\n"
        "\n"
        "      Opens the window. Each FILE is taken as if chosen in the open dialog of its command:\n"
        "      navi and POIX files are exported to a sheet chosen in the save dialog, and a sheet is\n"
        "      made into POIX files once confirmed. A FILE whose name starts with \"-\" follows \"--\".\n"
        "      Qt's own options (-platform NAME, -style NAME, ...) are left to Qt.\n"
        "\n"
        "  --help      this text\n"
        "  --version   the program's version\n"
        "\n"
        "Settings file: kurovane.ini beside the program when its folder is writable, otherwise\n"
        "~/.config/kurovane/kurovane.ini. kurovane-cli runs the same commands without the window.\n";
    return usage;
}

} // namespace kurovane
