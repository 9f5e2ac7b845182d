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
#include "model/point_row.h"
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
    std::string out, line;
    const auto flush = [&] {
        const bool written = WriteOut(out);
        out.clear();
        return written;
    };
    // A sheet's rows as they stand; a map file's points as the sheet rows creation would read,
    // those with unusable coordinates left out (they are not kept).
    const auto put = [&](const Fields& fields) {
        line.clear();
        AppendJoinedCommaText(fields, ',', '"', line);
        AppendEscapedText(out, line);
        out += '\n';
        return out.size() < kBlock || flush();
    };
    try {
        SheetSource source = OpenSheet(parsed.Positional()[0]);
        if (source.rows) {
            SheetRow row;
            while (source.rows->Next(row))
                if (!put(row.fields))
                    return 0;
        } else {
            PointLine read;
            Fields fields(kPointColumns);
            while (source.points->Next(read)) {
                if (read.kind != LineResult::Created)
                    continue;
                for (size_t i = 0; i < kPointSheetTexts.size(); ++i)
                    fields[i] = std::move(read.point.*kPointSheetTexts[i]);
                if (!put(fields))
                    return 0;
            }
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
