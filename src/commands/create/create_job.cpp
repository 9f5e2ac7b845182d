// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/create_job.h"

#include "commands/create/creation_command.h"
#include "commands/file_error.h"
#include "formats/poix/poix_file_name.h"
#include "commands/create/sheet_rows.h"
#include "formats/sheet_row_source.h"
#include "io/errors.h"
#include "io/file_replacer.h"
#include "io/folder_lock.h"
#include "io/numbers.h"
#include "model/messages.h"
#include "settings/sheet_folder_record.h"
#include "io/sjis.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace kurovane {
namespace {

namespace fs = std::filesystem;

// The folder for the files; the cause a user can act on when it cannot be made: where a folder
// refuses the new one, that folder.
void MakeFolder(const std::string& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error)
        return;
    const int code = error.value();
    if (FolderRefuses(code)) {
        fs::path refusing = fs::path(folder).parent_path();
        while (!refusing.empty() && !fs::exists(refusing, error))
            refusing = refusing.parent_path();
        throw FolderNotWritable(FileErrorCode(code), refusing.empty() ? "." : refusing.string());
    }
    throw FileError(FileErrorCode(code), folder);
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

// A line that cannot be made a file names its place in the sheet.
std::optional<std::string> Converted(SheetRowConverter& converter, PointLine& read, const CreateJob& job,
                                     CreationLine& line)
{
    try {
        return converter.Convert(read, job.choices->Get(), line, job.lines != nullptr);
    } catch (Error& error) {
        error.AddCause({job.sheet, read.point.origin.line, {}});
        throw;
    }
}

// The line a run ended at, with what the user is told of its failure in one line. The line in hand
// (a fresh one between lines) keeps its number, name and datum.
CreationLine FailedLine(const std::exception_ptr& failure, const CreationLine& inHand)
{
    CreationLine line;
    line.line = inHand.line;
    line.name = inHand.name;
    line.datum = inHand.datum;
    line.result = LineResult::Failed;
    line.reason = LineReason::Failure;
    std::string text = CreationErrorText(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const FolderNotWritable& error) {
        text = FolderNotWritableText(error.path());
    } catch (const Error& error) {
        if (error.cause().line > 0)
            line.line = error.cause().line;
        if (!error.cause().what.empty())
            text = error.cause().what;
    } catch (...) {
    }
    std::replace(text.begin(), text.end(), '\n', ' ');
    line.failure = std::move(text);
    return line;
}

// The rows of the sheet, each data row a file; the options are taken afresh for every line, so
// a change made while the run goes holds for the lines after it. Each file is written whole under
// a temporary name and then renamed, so a run ended at any moment leaves no file cut short. The
// files are written behind the rows: a line counts as created once its file is whole.
void WriteFiles(const CreateJob& job, ProgressSink& progress, const StopFlag& stop, CreationOutcome& outcome)
{
    std::optional<FolderLock> held; // until the last file is written
    FileReplacer files(Durability::Renamed);
    PointLine read;
    std::optional<SheetRowConverter> converter;
    CreationLine line; // the line in hand; a fresh one between lines
    try {
        const std::unique_ptr<PointLineSource> lines = OpenPointLines(job.sheet);
        converter.emplace(lines->FirstDatum());
        line.datum = converter->SheetDatum();
        if (!job.preview) {
            MakeFolder(outcome.folder);
            held.emplace(outcome.folder); // before anything is written, the settings file included
            outcome.folderRecorded = RecordSheetFolder(job);
        }
        for (;;) {
            if (stop.load()) {
                outcome.stopped = true;
                break;
            }
            if (!lines->Next(read))
                break;
            const bool replaced = read.point.replaced;
            const bool unusablePoint = IsUnusablePoint(read.reason);
            if (std::optional<std::string> document = Converted(*converter, read, job, line)) {
                ++outcome.files;
                outcome.replacedRows += replaced ? 1 : 0;
                line.file = outcome.files;
                *document += '\n'; // the document's own line ends are LF
                if (!job.preview)
                    files.Replace((fs::path(outcome.folder) / PoixFileName(outcome.files)).string(),
                                  std::move(*document));
            } else if (unusablePoint) {
                ++outcome.skippedPoints;
            } else if (line.result == LineResult::Skipped && line.reason != LineReason::Blank) {
                ++outcome.skippedLines;
            }
            if (job.lines)
                job.lines->push_back(std::move(line));
            line = {};
            line.datum = converter->SheetDatum();
            ++outcome.lines;
            progress.Units(outcome.lines, 0); // a sheet's length is known only at its end
        }
        files.Finish();
    } catch (...) {
        std::exception_ptr failure = std::current_exception();
        bool fileFailed = false;
        try {
            files.Finish(); // an earlier file's failure comes first
        } catch (...) {
            failure = std::current_exception();
            fileFailed = true;
        }
        outcome.files = static_cast<int>(files.Whole());
        if (job.lines) {
            CreationLines& lines = *job.lines;
            if (fileFailed) {
                // The run ended at the row whose file failed; the rows read after it made nothing.
                const auto failed = std::find_if(lines.begin(), lines.end(),
                                                 [&](const CreationLine& read) { return read.file > outcome.files; });
                if (failed != lines.end()) {
                    line = std::move(*failed);
                    lines.erase(failed, lines.end());
                }
            }
            lines.push_back(FailedLine(failure, line));
        }
        if (outcome.files > 0)
            throw CreationFailure{failure, outcome.files, outcome.folder};
        std::rethrow_exception(failure);
    }
}

// Map files may hold points whose coordinates no file can be made from; each is a line of its own.
std::string SkippedPointsNote(int skipped, bool linesKept)
{
    if (skipped == 0)
        return {};
    return "\n" + Message(msg::kCreationSkippedPoints, DecimalText(skipped)) +
           (linesKept ? Message(msg::kSeeDetails) : std::string());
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
                              SkippedPointsNote(outcome.skippedPoints, job.lines != nullptr);
    if (outcome.skippedLines > 0)
        report += "\n" + Message(msg::kCreationSkippedLines, DecimalText(outcome.skippedLines)) +
                  (job.lines ? Message(msg::kSeeDetails) : std::string());
    if (outcome.replacedRows > 0)
        report += "\n" + Message(msg::kCreationReplacedRows, DecimalText(outcome.replacedRows));
    report += OlderFilesNote(outcome.folder, outcome.files);
    if (!outcome.folderRecorded)
        report += "\n" + Message(msg::kCreationFolderNotRecorded, Utf8ToSjis(job.settingsFile));
    Notice told = ReportNotice(report);
    told.lines = job.lines;
    return {told};
}

Notices Told(const CreateJob& job, const std::exception_ptr& failure)
{
    Notice told;
    try {
        std::rethrow_exception(failure);
    } catch (const CreationFailure& made) {
        // The failure's own text first, then what the run left behind.
        told = CreationFailureNotice(made.failure);
        told.message += "\n" + Message(msg::kCreationFilesBeforeFailure, DecimalText(made.files), Utf8ToSjis(made.folder));
    } catch (...) {
        told = CreationFailureNotice(failure);
    }
    told.lines = job.lines;
    return {told};
}

} // namespace kurovane
