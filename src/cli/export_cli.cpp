#include "cli/arguments.h"
#include "cli/cli_window.h"
#include "cli/commands.h"
#include "export/export_command.h"

namespace kurovane {

int RunExportCommand(const std::vector<std::string>& args)
{
    const Arguments parsed(args, {"wgs84", "poix", "force"}, {"output"});
    if (!parsed.Value("output"))
        throw UsageError("export には --output で保存先 (SHEET) を指定してください");
    if (parsed.Positional().empty())
        throw UsageError("export には変換するファイル (INPUT) を指定してください");

    CliOptions options;
    options.worldDatum = parsed.Has("wgs84");
    options.force = parsed.Has("force");
    options.openChoice = OpenChoice{parsed.Positional(), parsed.Has("poix") ? 2 : 1};
    options.saveFile = parsed.Value("output");
    CliWindow window(std::move(options));
    ButtonCClick(window, window, window);
    return window.ExitCode();
}

} // namespace kurovane
