// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/arguments.h"
#include "cli/cli_verbs.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/escaped_text.h"
#include "cli/standard_output.h"
#include "commands/create/creation_command.h"
#include "formats/sheet_row_source.h"
#include "io/comma_text.h"
#include "model/messages.h"


namespace kurovane {

constexpr size_t kBlock = size_t{64} << 10;

int RunRowsCommand(const std::vector<std::string>& args)
{
    const Arguments parsed(args, *FindCliVerb("rows"));
    if (parsed.Positional().size() != 1)
        throw UsageError(MessageUtf8(msg::kCliRowsNeedsSheet));
    // Lines go out in blocks; the lines before a failure still go out before its message. Once
    // standard output fails the sheet is read no further.
    std::string out;
    const auto flush = [&] {
        const bool written = WriteOut(out);
        out.clear();
        return written;
    };
    try {
        const std::unique_ptr<SheetRowSource> rows = OpenSheetRows(parsed.Positional()[0]);
        SheetRow row;
        std::string line;
        while (rows->Next(row)) {
            if (row.unusable != UnusableCoordinates::None)
                continue; // a map file's point whose coordinates are unusable: they are not kept
            line.clear();
            AppendJoinedCommaText(row.fields, ',', '"', line);
            AppendEscapedText(out, line);
            out += '\n';
            if (out.size() >= kBlock && !flush())
                return 0;
        }
        flush();
    } catch (...) {
        flush();
        FlushOut();
        // Said as the companion's other commands say it: the window's message, a file error naming the file.
        return PrintNotices({CreationFailureNotice(std::current_exception())});
    }
    return 0;
}

} // namespace kurovane
