// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/creation_command.h"

#include "formats/sheet_row_source.h"
#include "io/ascii.h"
#include "io/errors.h"
#include "io/folder_lock.h"
#include "io/sjis.h"
#include "io/text_file.h"
#include "commands/file_error.h"
#include "commands/output_file.h"
#include "formats/xls/xbiff.h"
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
        const std::string name = AsciiLower(it->path().filename().string());
        if (name.size() < 9 || name.rfind("data", 0) != 0 || name.compare(name.size() - 5, 5, ".poix") != 0)
            continue;
        const std::string digits = name.substr(4, name.size() - 9);
        if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 9)
            numbers.push_back(std::stoi(digits));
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
        return ErrorNotice(Message(msg::kExportOntoInput));
    return std::nullopt;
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
    } catch (const ProtectedWorkbookError& error) {
        return error.what();
    } catch (const NoPointsError& error) {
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
    } catch (const ProtectedWorkbookError&) {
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
