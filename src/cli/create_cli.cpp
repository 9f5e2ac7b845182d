// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/arguments.h"
#include "cli/cli_verbs.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "commands/create/creation_command.h"
#include "commands/create/creation_report.h"
#include "commands/file_error.h"
#include "io/errors.h"
#include "model/messages.h"
#include "model/navi_models.h"
#include "io/numbers.h"
#include "io/sjis.h"

namespace kurovane {
namespace {

// The number of the model's sound numbered `number`; the first sound when none given.
int Sound(const NaviModelInfo& model, const std::optional<std::string>& number)
{
    const std::span<const SoundItem> sounds = SoundsFor(&model);
    if (!number)
        return sounds.front().number;
    for (const SoundItem& sound : sounds)
        if (std::to_string(sound.number) == *number)
            return sound.number;
    throw UsageError(MessageUtf8(msg::kCliNoSuchSound, *number));
}

// The mark option is a mark number, 0 to 255, in any form the window's field takes.
int32_t Mark(const std::string& given)
{
    const std::optional<int32_t> mark = ParseWholeNumber(given);
    if (!mark || *mark < 0 || *mark > 255)
        throw UsageError(MessageUtf8(msg::kCliBadMark));
    return *mark;
}

} // namespace

int RunCreateCommand(const std::vector<std::string>& args)
{
    const Arguments parsed(args, *FindCliVerb("create"));
    if (parsed.Positional().size() != 1)
        throw UsageError(MessageUtf8(msg::kCliCreateNeedsSheet));

    // The table's choices: the models' texts and then their names, the distances, the memo choices.
    const NaviModelInfo& model = NaviModels()[parsed.Choice("model") % NaviModels().size()];
    CreationChoices creation;
    creation.model = &model;
    creation.distance = kDistances[parsed.Choice("distance")];
    creation.mark.number = Mark(*parsed.Value("mark"));
    creation.sound = Sound(model, parsed.Value("sound"));
    creation.memo = static_cast<MemoChoice>(parsed.Choice("memo"));
    creation.readingText = Utf8ToSjis(*parsed.Value("reading"));
    CreateJob job{parsed.Positional()[0], std::make_shared<LiveCreationChoices>(creation), SettingsFilePath()};
    const std::optional<std::string> report = parsed.Value("report");
    if (report) {
        // Refused before anything is made, as a question --force does not answer.
        if (const std::optional<Notice> problem = ReportFileProblem(job, *report)) {
            PrintNotices({*problem});
            return 2;
        }
        job.lines = std::make_shared<CreationLines>();
    }
    if (!Allowed(CreationOverwriteQuestion(job), parsed.Has("force")) ||
        (report && !Allowed(ReportOverwriteQuestion(*report), parsed.Has("force"))))
        return 2;
    // The report tells what became of the lines read, also when the run failed or was stopped.
    std::function<void(Notices&)> writeReport;
    if (report)
        writeReport = [&](Notices& told) {
            try {
                WriteCreationReport(*report, *job.lines);
            } catch (const FileError& error) {
                told.push_back(FileErrorNotice(error));
            }
        };
    return RunInConsole(job, writeReport);
}

} // namespace kurovane
