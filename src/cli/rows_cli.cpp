#include "cli/arguments.h"
#include "cli/cli_window.h"
#include "cli/commands.h"
#include "cli/escaped_text.h"
#include "poix/creation_command.h"
#include "sources/sheet_lines.h"
#include "text/errors.h"
#include "ui/file_error.h"

#include <cstdio>

namespace kurovane {

int RunRowsCommand(const std::vector<std::string>& args)
{
    const Arguments parsed(args, {}, {});
    if (parsed.Positional().size() != 1)
        throw UsageError("rows には表計算ファイル (SHEET) を一つ指定してください");
    try {
        const std::unique_ptr<SheetLines> lines = OpenSheetLines(parsed.Positional()[0]);
        std::string line;
        while (lines->Next(line)) {
            const std::string text = EscapedText(line);
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fputc('\n', stdout);
        }
    } catch (...) {
        std::fflush(stdout);
        // Said as the companion's other commands say it: the window's message, a file error naming the file.
        CliWindow window({});
        try {
            throw;
        } catch (const FileError& error) {
            ShowFileError(window, error);
        } catch (...) {
            window.ShowError(CreationErrorText(std::current_exception()));
        }
        return window.ExitCode();
    }
    return 0;
}

} // namespace kurovane
