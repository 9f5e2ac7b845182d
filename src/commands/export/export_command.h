// SPDX-License-Identifier: GPL-3.0-or-later
// The export command's checks before a run, shared by the window and the companion: the sheet a
// chosen name stands for, and the question to ask when it exists.
#pragma once

#include "commands/export/export_job.h"

#include <optional>
#include <string>

namespace kurovane {

// Sets job.output from the name chosen in the save dialog (or given with --output); the error that
// ends the command instead when that name cannot be the sheet. job.inputs must be set.
std::optional<Notice> SetExportOutput(ExportJob& job, const std::string& chosenName);

// The overwrite question to ask before the run (Shift_JIS); nullopt when the sheet is new.
std::optional<std::string> ExportOverwriteQuestion(const ExportJob& job);

} // namespace kurovane
