// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/export/export_command.h"

#include "formats/file_kinds.h"
#include "io/sjis.h"
#include "model/messages.h"

#include <filesystem>

namespace kurovane {
namespace {

// A name with another target's extension keeps it; otherwise the sheet is a .csv file and the
// chosen name's extension is replaced or added.
std::string SheetFileName(const std::string& chosen)
{
    if (ExportTargetFor(chosen).id != FileKindId::Csv)
        return chosen;
    return std::filesystem::path(chosen).replace_extension(".csv").string();
}

// The output is one of the inputs (the same file, whatever its name): writing would empty it
// before it is read.
bool IsOneOfTheInputs(const std::string& sheetName, const std::vector<std::string>& inputs)
{
    for (const std::string& input : inputs) {
        std::error_code error;
        if (std::filesystem::equivalent(sheetName, input, error))
            return true;
    }
    return false;
}

// A name ending in a separator, or an existing folder, names no file to write.
bool NamesAFolder(const std::string& chosen)
{
    std::error_code error;
    return !std::filesystem::path(chosen).has_filename() || std::filesystem::is_directory(chosen, error);
}

} // namespace

std::optional<Notice> SetExportOutput(ExportJob& job, const std::string& chosenName)
{
    if (NamesAFolder(chosenName))
        return ErrorNotice(Message(msg::kExportNoFileName));
    const std::string sheetName = SheetFileName(chosenName);
    if (IsOneOfTheInputs(sheetName, job.inputs))
        return ErrorNotice(Message(msg::kExportOntoInput));
    job.output = sheetName;
    return std::nullopt;
}

std::optional<std::string> ExportOverwriteQuestion(const ExportJob& job)
{
    std::error_code ignored;
    if (!std::filesystem::exists(job.output, ignored))
        return std::nullopt;
    return Message(msg::kExportOverwrite);
}

} // namespace kurovane
