// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/export/export_job.h"

#include "formats/export_run.h"
#include "formats/file_kinds.h"
#include "io/errors.h"
#include "io/shared_library.h"
#include "io/numbers.h"
#include "io/sjis.h"
#include "commands/file_error.h"
#include "model/messages.h"

#include <filesystem>
#include <memory>

namespace kurovane {
namespace {

// Runs one export: the output name picks the target, an ExportRun wraps it, and the reader of the
// input kind feeds that run file by file. The outcome is brought up to date after each whole file,
// so a stop leaves counts that match the files read. A failure gains a cause naming its file on
// the way out, and the target is closed before it leaves Run. Told then turns either the outcome
// or the failure into notices.
int64_t FileSize(const std::string& path)
{
    // With the error_code form a size that can't be read counts as 0 instead of throwing, so
    // working out the progress total can't end the run.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<int64_t>(size);
}

std::unique_ptr<ExportTarget> OpenTarget(const std::string& output)
{
    try {
        return ExportTargetFor(output).openTarget(output);
    } catch (LibraryMissing& error) {
        // The cause is added to the exception in flight and the bare throw passes on that same
        // object, so its type survives for the handlers further up.
        error.AddCause({output, 0, Message(msg::kCauseNoLibrary, Utf8ToSjis(error.what()))});
        throw;
    }
}

void ReadInputs(const ExportJob& job, ProgressSink& progress, const StopFlag& stop, ExportRun& run,
                ExportOutcome& outcome)
{
    const int64_t files = static_cast<int64_t>(job.inputs.size());
    int64_t bytesTotal = 0;
    for (const std::string& file : job.inputs)
        bytesTotal += FileSize(file);
    int64_t bytesDone = 0;
    for (const std::string& file : job.inputs) {
        // Tested before a file is opened, so a file once begun is read to its end; a stop set
        // before the first file gives an outcome of 0 files and 0 rows.
        if (stop.load()) {
            outcome.stopped = true;
            return;
        }
        try {
            KindOf(job.inputKind).readPoints(file, run);
        } catch (Error& error) {
            error.AddCause({file, 0, {}});
            throw;
        } catch (const std::exception& error) {
            throw Failure(error.what(), {file, 0, {}}); // still the file the user can look at
        }
        ++outcome.filesRead;
        // outcome.rows still holds the total from before this file, so equality means the file
        // added nothing: 40 rows before and 40 after puts it on the list. The update of rows must
        // therefore come after this test.
        if (run.Written() == outcome.rows)
            outcome.inputsWithoutPoints.push_back(file);
        outcome.rows = run.Written();
        bytesDone += FileSize(file);
        progress.Bytes(bytesDone, bytesTotal);
        progress.Units(outcome.filesRead, files);
    }
}

} // namespace

ExportOutcome Run(const ExportJob& job, ProgressSink& progress, const StopFlag& stop)
{
    const std::unique_ptr<ExportTarget> sheet = OpenTarget(job.output);
    ExportRun run(*sheet, job.worldDatum);
    ExportOutcome outcome;
    try {
        ReadInputs(job, progress, stop, run, outcome);
    } catch (...) {
        // Keep the rows written so far (a sheet whose own write failed keeps the old file
        // instead); the first failure is the one to report.
        try {
            sheet->Close();
        } catch (...) {
        }
        // The inner handler has ended by now, so this rethrows the reading failure and not one
        // raised by Close.
        throw;
    }
    // Outside the try block, so a failure to finish the sheet reaches the caller; a stopped run
    // comes through here too.
    sheet->Close();
    return outcome;
}

Notices Told(const ExportJob&, const ExportOutcome& outcome)
{
    if (outcome.stopped)
        return {ReportNotice(Message(msg::kExportStopped, DecimalText(outcome.filesRead), DecimalText(outcome.rows)))};
    std::string report = Message(msg::kExportDone) + "\n" + Message(msg::kExportPointsWritten, DecimalText(outcome.rows));
    if (!outcome.inputsWithoutPoints.empty()) {
        std::string names;
        for (const std::string& input : outcome.inputsWithoutPoints)
            names += (names.empty() ? "" : ", ") + Utf8ToSjis(std::filesystem::path(input).filename().string());
        report += "\n" + Message(msg::kExportInputsWithoutPoints, names);
    }
    return {ReportNotice(report)};
}

Notices Told(const ExportJob&, const std::exception_ptr& failure)
{
    // Rethrowing lets the handlers sort the failure by type. FileError is itself an Error, so its
    // handler must stand before the general one, or its own message would be lost.
    try {
        std::rethrow_exception(failure);
    } catch (const FileError& error) {
        return {FileErrorNotice(error)};
    } catch (const XmlParseError& error) {
        return {ErrorNotice(Message(msg::kExportBadPoix, error.what()))};
    } catch (const Error& error) {
        return {FailureNotice(Message(msg::kExportFailed), error)};
    } catch (...) {
        return {ErrorNotice(Message(msg::kExportFailed))};
    }
}

} // namespace kurovane
