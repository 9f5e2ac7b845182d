// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/export/export_command.h"

#include "commands/output_file.h"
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
    if (ExportTargetFor(chosen).Id() != FileKindId::Csv)
        return chosen;
    return std::filesystem::path(chosen).replace_extension(".csv").string();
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
    return OverwriteQuestion(job.output);
}

} // namespace kurovane
