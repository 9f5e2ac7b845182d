// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/create_job.h"

#include "commands/create/creation_command.h"
#include "formats/poix/poix_file_name.h"
#include "commands/create/sheet_rows.h"
#include "formats/sheet_row_source.h"
#include "io/errors.h"
#include "io/file_replacer.h"
#include "io/numbers.h"
#include "model/messages.h"
#include "settings/sheet_folder_record.h"
#include "io/sjis.h"

#include <algorithm>
#include <filesystem>

namespace kurovane {
namespace {

namespace fs = std::filesystem;

// The folder for the files; the cause a user can act on when it cannot be made.
void MakeFolder(const std::string& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw FileError(FileErrorCode(error.value()), folder);
}

// The sheet's folder by its full path, so a run from elsewhere still finds the files.
std::string SheetFolder(const std::string& sheetPath)
{
    const fs::path parent = fs::path(sheetPath).parent_path();
    fs::path full = fs::absolute(parent.empty() ? fs::path(".") : parent).lexically_normal();
    if (!full.has_filename() && full != full.root_path())
        full = full.parent_path();
    return full.string();
}

// The record only presets the mail's folder chooser: a settings file that cannot be written (an
// installed copy's read-only folder, an account without a home) costs the record, not the files.
bool RecordSheetFolder(const CreateJob& job)
{
    try {
        WriteSheetFolderRecord(job.settingsFile, SheetFolder(job.sheet));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A row that cannot be made a file names its place in the sheet.
std::optional<std::string> Converted(SheetRowConverter& converter, SheetRow& row, const CreateJob& job)
{
    try {
        return converter.Convert(row, job.choices->Get());
    } catch (Error& error) {
        error.AddCause({job.sheet, row.origin.line, {}});
        throw;
    }
}

// The rows of the sheet, each data row a file; the options are taken afresh for every line, so
// a change made while the run goes holds for the lines after it. Each file is written whole under
// a temporary name and then renamed, so a run ended at any moment leaves no file cut short.
void WriteFiles(const CreateJob& job, ProgressSink& progress, const StopFlag& stop, CreationOutcome& outcome)
{
    const std::unique_ptr<SheetRowSource> rows = OpenSheetRows(job.sheet);
    MakeFolder(outcome.folder);
    outcome.folderRecorded = RecordSheetFolder(job);

    SheetRowConverter converter;
    FileReplacer files(Durability::Renamed);
    SheetRow row;
    try {
        for (;;) {
            if (stop.load()) {
                outcome.stopped = true;
                break;
            }
            if (!rows->Next(row))
                break;
            const bool replaced = row.replaced;
            if (std::optional<std::string> document = Converted(converter, row, job)) {
                ++outcome.files;
                outcome.replacedRows += replaced ? 1 : 0;
                *document += '\n'; // the document's own line ends are LF
                files.Replace((fs::path(outcome.folder) / PoixFileName(outcome.files)).string(), std::move(*document));
            }
            ++outcome.lines;
            progress.Units(outcome.lines, 0); // a sheet's length is known only at its end
        }
    } catch (...) {
        files.Finish(); // an earlier file's failure comes first
        throw;
    }
    files.Finish();
    outcome.skippedPoints = rows->SkippedPoints();
}

// Map files may hold points whose coordinates no file can be made from.
std::string SkippedPointsNote(int skipped)
{
    if (skipped == 0)
        return {};
    return "\n" + Message(msg::kCreationSkippedPoints, DecimalText(skipped));
}

// A shorter run leaves the files of a longer earlier one in place; the next mail would send
// them with the new ones, so the report names them.
std::string OlderFilesNote(const std::string& folder, int count)
{
    int first = 0, last = 0;
    for (int number : DataFileNumbers(folder)) {
        if (number <= count)
            continue;
        first = first == 0 ? number : std::min(first, number);
        last = std::max(last, number);
    }
    if (first == 0)
        return {};
    const std::string files =
        first == last ? PoixFileName(first) : Message(msg::kCreationFileRange, PoixFileName(first), PoixFileName(last));
    return "\n" + Message(msg::kCreationOlderFiles, files);
}

} // namespace

CreationOutcome Run(const CreateJob& job, ProgressSink& progress, const StopFlag& stop)
{
    CreationOutcome outcome;
    outcome.folder = PoixFolder(job.sheet);
    WriteFiles(job, progress, stop, outcome);
    return outcome;
}

Notices Told(const CreateJob& job, const CreationOutcome& outcome)
{
    std::string report =
        outcome.stopped ? Message(msg::kCreationStopped, DecimalText(outcome.lines), DecimalText(outcome.files))
                        : Message(msg::kCreationDone, DecimalText(outcome.files)) +
                              SkippedPointsNote(outcome.skippedPoints);
    if (outcome.replacedRows > 0)
        report += "\n" + Message(msg::kCreationReplacedRows, DecimalText(outcome.replacedRows));
    report += OlderFilesNote(outcome.folder, outcome.files);
    if (!outcome.folderRecorded)
        report += "\n" + Message(msg::kCreationFolderNotRecorded, Utf8ToSjis(job.settingsFile));
    return {ReportNotice(report)};
}

Notices Told(const CreateJob&, const std::exception_ptr& failure)
{
    return {CreationFailureNotice(failure)};
}

} // namespace kurovane
