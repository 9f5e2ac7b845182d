#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/escaped_text.h"
#include "poix/creation_command.h"
#include "sources/sheet_lines.h"
#include "text/errors.h"
#include "text/sjis.h"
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
    } catch (const FileError& error) {
        std::fflush(stdout);
        // As the companion's other commands say it: the message, then the file it concerns.
        std::fprintf(stderr, "%s\nファイル: %s\n", SjisToUtf8(FileErrorText(error.code())).c_str(),
                     error.path().c_str());
        return 1;
    } catch (...) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", SjisToUtf8(CreationErrorText(std::current_exception())).c_str());
        return 1;
    }
    return 0;
}

} // namespace kurovane
