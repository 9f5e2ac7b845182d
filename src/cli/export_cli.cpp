// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/arguments.h"
#include "cli/cli_verbs.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "commands/export/export_command.h"
#include "model/messages.h"

namespace kurovane {

// Fills an ExportJob from the arguments, has its output checked, puts the overwrite question and
// runs it on the console. Missing arguments throw UsageError before the job is built.
int RunExportCommand(const std::vector<std::string>& args)
{
    const Arguments parsed(args, *FindCliVerb("export"));
    if (!parsed.Value("output"))
        throw UsageError(MessageUtf8(msg::kCliExportNeedsOutput));
    if (parsed.Positional().empty())
        throw UsageError(MessageUtf8(msg::kCliExportNeedsInput));

    ExportJob job;
    job.inputs = parsed.Positional();
    job.inputKind = parsed.Has("poix") ? FileKindId::Poix : FileKindId::Navi;
    job.worldDatum = parsed.Has("wgs84");
    // Inputs and kind are already in the job at this point; a problem ends the command before the
    // overwrite question is put.
    if (const std::optional<Notice> problem = SetExportOutput(job, *parsed.Value("output")))
        return PrintNotices({*problem});
    if (!Allowed(ExportOverwriteQuestion(job), parsed.Has("force")))
        return 2;
    return RunInConsole(job);
}

} // namespace kurovane
