// SPDX-License-Identifier: GPL-3.0-or-later
// kurovane-package-lists: what the package's files say about the kinds of file and the companion's
// options, printed from the tables the programs themselves use. The build fills the packaged files
// with it; scripts/package_test.sh holds the installed package against it.
#include "cli/cli_verbs.h"
#include "formats/file_kinds.h"
#include "io/text_file.h"
#include "manual_lists.h"
#include "mime_lists.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* kUsage =
    "Usage: kurovane-package-lists COMMAND\n"
    "  manual PAGE      the manual page source PAGE with its lists of kinds and options filled in\n"
    "  desktop ENTRY    the desktop entry ENTRY with its MimeType filled in\n"
    "  metainfo FILE    the AppStream metadata FILE with its media types filled in\n"
    "  mime             the shared-mime-info definitions of the program's own types\n"
    "  mime-types       the desktop entry's MimeType value\n"
    "  options          each option of the companion, after its verb where it has one\n"
    "  extensions       each extension of each kind of file\n";

// A nonzero result is taken as an errno value and thrown as its message text, which main prints
// after the command and path before it exits with 1.
std::string ReadFile(const std::string& path)
{
    std::string text;
    if (const int error = kurovane::ReadWholeFile(path, text))
        throw std::runtime_error(std::strerror(error));
    return text;
}

// A line reads "VERB --NAME" for a verb's own option and "--NAME" for a common one. A verb without
// options adds no line.
std::string Options()
{
    using namespace kurovane;
    std::string lines;
    for (const CliVerb& verb : CliVerbs())
        for (const CliOption& option : verb.options)
            lines += std::string(verb.name) + " --" + std::string(option.name) + "\n";
    for (const CliCommonOption& option : CliCommonOptions())
        lines += "--" + std::string(option.name) + "\n";
    return lines;
}

std::string Extensions()
{
    std::string lines;
    for (const kurovane::FileKind& kind : kurovane::FileKinds())
        for (const std::string_view extension : kind.extensions)
            lines += std::string(extension) + "\n";
    return lines;
}

std::string Run(const std::string& command, const std::string& path)
{
    using namespace kurovane;
    // Both sides being equal means that command and path do not fit. "manual" without a path gives
    // true == true and throws; "mime" with a path gives false == false and throws; "mime" alone
    // gives false == true and goes on. An unknown command without a path gets through here and
    // falls to the last throw.
    if ((command == "manual" || command == "desktop" || command == "metainfo") == path.empty())
        throw std::invalid_argument(command);
    if (command == "manual")
        return FillManualPage(ReadFile(path));
    if (command == "desktop")
        return FillDesktopEntry(ReadFile(path));
    if (command == "metainfo")
        return FillMetainfo(ReadFile(path));
    if (command == "mime")
        return OwnMimeTypeDefinitions();
    if (command == "mime-types")
        return DesktopMimeTypes() + "\n";
    if (command == "options")
        return Options();
    if (command == "extensions")
        return Extensions();
    throw std::invalid_argument(command);
}

} // namespace

int main(int argc, char** argv)
{
    // argv[0] is counted, so 2 stands for a command alone and 3 for a command with its file.
    if (argc < 2 || argc > 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const bool takesFile = argc == 3;
    try {
        // The text is complete before any of it is written, so a command that throws leaves
        // standard output empty. An empty file argument counts as none.
        const std::string out = Run(argv[1], takesFile ? argv[2] : "");
        std::fwrite(out.data(), 1, out.size(), stdout);
        // Output may still sit in the stdio buffer, so the flush is where a full disk or closed
        // pipe can show; it then ends in 1.
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const std::invalid_argument&) {
        // std::invalid_argument is itself a std::exception, so this handler must stand first for
        // wrong usage to end in 2 rather than 1.
        std::fputs(kUsage, stderr);
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kurovane-package-lists %s%s%s: %s\n", argv[1], takesFile ? " " : "",
                     takesFile ? argv[2] : "", error.what());
        return 1;
    }
}
