// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/creation_command.h"

#include "commands/create/creation_report.h"

#include "formats/sheet_row_source.h"
#include "io/ascii.h"
#include "io/errors.h"
#include "io/folder_lock.h"
#include "io/sjis.h"
#include "io/text_file.h"
#include "commands/file_error.h"
#include "commands/output_file.h"
#include "model/messages.h"

#include <filesystem>

#include <unistd.h>

namespace kurovane {
namespace {

namespace fs = std::filesystem;

// Whether the file opens for reading as a sheet; one that does not fails its run before any question.
bool Readable(const std::string& path)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// The part of a data file's name between "data" and ".poix" (any letter case); nullopt for another name.
std::optional<std::string> DataFileMiddle(const fs::path& file)
{
    const std::string name = AsciiLower(file.filename().string());
    if (name.size() < 9 || name.rfind("data", 0) != 0 || name.compare(name.size() - 5, 5, ".poix") != 0)
        return std::nullopt;
    return name.substr(4, name.size() - 9);
}

bool AllDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// "data<digits>.poix": a name the run writes or the mail sends.
bool IsNumberedDataFile(const fs::path& file)
{
    const std::optional<std::string> middle = DataFileMiddle(file);
    return middle && AllDigits(*middle);
}

// A path with its links and dots resolved as far as it exists, the rest taken as written.
fs::path Resolved(const fs::path& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(path.empty() ? fs::path(".") : path, error);
    const fs::path resolved = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : resolved;
}

// Whether two paths lead to one place: the same file, or, for a file not made yet, the same name
// once links and dots are resolved.
bool SamePlace(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    return fs::equivalent(a, b, error) || Resolved(a) == Resolved(b);
}

// Whether the report would land on a numbered file of the folder the run writes (and the mail
// sends), by whatever name or link: a data file's name in that folder, made yet or not, or the
// very file one of them is.
bool IsDataFileOf(const std::string& report, const std::string& folder)
{
    const fs::path target = ReportFilePath(report);
    if (IsNumberedDataFile(target) && SamePlace(target.parent_path(), folder))
        return true;
    std::error_code error;
    if (!fs::exists(target, error))
        return false;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code unlike;
        if (IsNumberedDataFile(it->path()) && fs::equivalent(target, it->path(), unlike))
            return true;
    }
    return false;
}

Notice ReportRefusal(const MessageText<0>& cause, const std::string& report)
{
    Notice refusal = ErrorNotice(Message(msg::kReportRefused), Message(cause));
    refusal.path = report;
    return refusal;
}

} // namespace

std::string PoixFolder(const std::string& sheetPath)
{
    return (fs::path(sheetPath).parent_path() / kPoixSubfolder).string();
}

std::vector<int> DataFileNumbers(const std::string& folder)
{
    std::vector<int> numbers;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::optional<std::string> digits = DataFileMiddle(it->path());
        if (!digits)
            continue;
        if (AllDigits(*digits) && digits->size() <= 9)
            numbers.push_back(std::stoi(*digits));
        else
            numbers.push_back(0); // another data file: it still asks for the overwrite question
    }
    return numbers;
}

std::optional<std::string> CreationOverwriteQuestion(const CreateJob& job)
{
    if (!Readable(job.sheet) || DataFileNumbers(PoixFolder(job.sheet)).empty())
        return std::nullopt;
    return Message(msg::kCreationOverwrite);
}

std::optional<Notice> ReportFileProblem(const CreateJob& job, const std::string& report)
{
    if (NamesAFolder(report))
        return ErrorNotice(Message(msg::kExportNoFileName));
    if (IsOneOfTheInputs(report, {job.sheet}))
        return ReportRefusal(msg::kReportIsSheet, report);
    if (IsDataFileOf(report, PoixFolder(job.sheet)))
        return ReportRefusal(msg::kReportIsPoixFile, report);
    if (!job.settingsFile.empty() && SamePlace(ReportFilePath(report), job.settingsFile))
        return ReportRefusal(msg::kReportIsSettings, report);
    if (ReportTargetAt(report) == ReportTarget::Refused)
        return ReportRefusal(msg::kReportNoFile, report);
    return std::nullopt;
}

std::optional<std::string> ReportOverwriteQuestion(const std::string& report)
{
    return ReportTargetAt(report) == ReportTarget::File ? OverwriteQuestion(report) : std::nullopt;
}

std::string CreationErrorText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FileError& error) {
        return FileErrorText(error.code());
    } catch (const FolderInUse&) {
        return Message(msg::kCreationFolderInUse);
    } catch (const ConvertError& error) {
        return Message(msg::kCreationBadData, error.what());
    } catch (const MessageFailure& error) {
        return error.what();
    } catch (const std::exception&) {
        return Message(msg::kCreationCannotOpen);
    } catch (...) {
        return Message(msg::kCreationFailed);
    }
}

Notice CreationFailureNotice(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FileError& error) {
        return FileErrorNotice(error);
    } catch (const MessageFailure&) {
        return ErrorNotice(CreationErrorText(failure)); // its message says it all
    } catch (const FolderInUse& error) {
        return ErrorNotice(CreationErrorText(failure), Message(msg::kCauseFolder, Utf8ToSjis(error.cause().file)));
    } catch (const Error& error) {
        return FailureNotice(CreationErrorText(failure), error);
    } catch (...) {
        return ErrorNotice(CreationErrorText(failure));
    }
}

} // namespace kurovane
