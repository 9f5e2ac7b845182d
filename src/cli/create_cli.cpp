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

// Turns the arguments of a creation run into a CreateJob and runs it on the console. The small
// parsers each take one option's text and give its value or throw UsageError, so a bad argument
// ends the command before the job starts. RunCreateCommand then checks the report file, puts the
// overwrite questions and hands the job to RunInConsole. When a report is wanted, the job and the
// step that writes it share one CreationLines object.
const NaviModelInfo& Model(const std::string& given)
{
    if (const NaviModelInfo* model = FindModel(given))
        return *model;
    throw UsageError(MessageUtf8(msg::kCliUnknownModel, given));
}

// The number of the model's sound numbered `number`; the first sound when none given.
int Sound(const NaviModelInfo& model, const std::optional<std::string>& number)
{
    const std::span<const SoundItem> sounds = SoundsFor(&model);
    if (!number)
        return sounds.front().number;
    // Compared as text, so "1" finds sound 1 but "01" is refused.
    for (const SoundItem& sound : sounds)
        if (std::to_string(sound.number) == *number)
            return sound.number;
    throw UsageError(MessageUtf8(msg::kCliNoSuchSound, *number));
}

// The mark option is a mark number, 0 to 255, in any form the window's field takes.
int32_t Mark(const std::string& given)
{
    // The range is checked on the full 32-bit number, so 256 is refused and not cut down to 0.
    const std::optional<int32_t> mark = ParseWholeNumber(given);
    if (!mark || *mark < 0 || *mark > 255)
        throw UsageError(MessageUtf8(msg::kCliBadMark));
    return *mark;
}

int Distance(const std::string& given)
{
    // Only the exact text DistanceText gives for an entry of kDistances matches; there is no
    // rounding to the nearest one.
    for (const int metres : kDistances)
        if (given == DistanceText(metres))
            return metres;
    throw UsageError(MessageUtf8(msg::kCliBadDistance));
}

MemoChoice Memo(const std::string& memo)
{
    if (memo == "1")
        return MemoChoice::Memo1;
    if (memo == "2")
        return MemoChoice::Memo2;
    if (memo == "1+2")
        return MemoChoice::Both;
    throw UsageError(MessageUtf8(msg::kCliBadMemo));
}

} // namespace

int RunCreateCommand(const std::vector<std::string>& args)
{
    const Arguments parsed(args, *FindCliVerb("create"));
    if (parsed.Positional().size() != 1)
        throw UsageError(MessageUtf8(msg::kCliCreateNeedsSheet));

    // Settled before the sound, whose valid numbers and default depend on the model.
    const NaviModelInfo& model = parsed.Value("model") ? Model(*parsed.Value("model")) : NaviModels().front();
    CreationChoices creation;
    creation.model = &model;
    creation.distance = Distance(parsed.Value("distance").value_or("500m"));
    creation.mark.number = Mark(parsed.Value("mark").value_or("0"));
    creation.sound = Sound(model, parsed.Value("sound"));
    creation.memo = Memo(parsed.Value("memo").value_or("1"));
    creation.readingText = Utf8ToSjis(parsed.Value("reading").value_or("おーびすせっきん"));
    CreateJob job{parsed.Positional()[0], std::make_shared<LiveCreationChoices>(creation), SettingsFilePath()};
    const std::optional<std::string> report = parsed.Value("report");
    if (report) {
        // Refused before anything is made, as a question --force does not answer.
        if (const std::optional<Notice> problem = ReportFileProblem(job, *report)) {
            PrintNotices({*problem});
            return 2;
        }
        // Made only for a report; the shared_ptr lets the step after the run read the lines
        // through the job.
        job.lines = std::make_shared<CreationLines>();
    }
    // Both questions come before the run, and declining the first skips the second.
    if (!Allowed(CreationOverwriteQuestion(job), parsed.Has("force")) ||
        (report && !Allowed(ReportOverwriteQuestion(*report), parsed.Has("force"))))
        return 2;
    // The report tells what became of the lines read, also when the run failed or was stopped.
    std::function<void(Notices&)> writeReport;
    // Left empty without a report, which RunInConsole takes as nothing to do. The references
    // captured stay valid because RunInConsole calls the function before it returns.
    if (report)
        writeReport = [&](Notices& told) {
            try {
                WriteCreationReport(*report, *job.lines);
            } catch (const FileError& error) {
                // Added to the notices of the run, so a report that cannot be written does not
                // hide what the run itself told.
                told.push_back(FileErrorNotice(error));
            }
        };
    return RunInConsole(job, writeReport);
}

} // namespace kurovane
