#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/escaped_text.h"
#include "poix/creation_command.h"
#include "sources/sheet_lines.h"
#include "text/sjis.h"

#include <cstdio>

namespace kurovane {

int RunRowsCommand(const std::vector<std::string>& args)
{
    const Arguments parsed(args, {}, {});
    if (parsed.Positional().size() != 1)
        throw UsageError("rows needs exactly one SHEET");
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
        std::fprintf(stderr, "%s\n", SjisToUtf8(CreationErrorText(std::current_exception())).c_str());
        return 1;
    }
    return 0;
}

} // namespace kurovane
