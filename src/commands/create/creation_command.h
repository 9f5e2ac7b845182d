// SPDX-License-Identifier: GPL-3.0-or-later
// The creation command's pieces outside a run, shared by the window and the companion: where the
// files go, the question before a run, and the error texts.
#pragma once

#include "commands/create/create_job.h"
#include "commands/notice.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace kurovane {

// The folder below a sheet's folder that holds the numbered POIX files.
inline constexpr const char* kPoixSubfolder = "navdatdr/poix";

// The folder the files go to: the sheet's folder, then "navdatdr/poix".
std::string PoixFolder(const std::string& sheetPath);

// The numbers of the folder's "dataNNN.poix" files (any letter case), in no order; 0 for a data
// file whose number cannot be read.
std::vector<int> DataFileNumbers(const std::string& folder);

// The overwrite question to ask before the run when the folder holds data files already
// (Shift_JIS); nullopt otherwise, and for a sheet that cannot be read, whose run fails at once.
std::optional<std::string> CreationOverwriteQuestion(const CreateJob& job);

// What stops the report file from being written at `report` before the run (nullopt: nothing):
// a folder, the sheet, a numbered file of the folder the run writes, the settings file (by any
// name or link, made yet or not), or what is neither a file nor a pipe, character device or terminal.
std::optional<Notice> ReportFileProblem(const CreateJob& job, const std::string& report);
// The question before the report replaces a file (Shift_JIS); none where nothing stands, nor for a
// pipe, character device or terminal, which it writes through.
std::optional<std::string> ReportOverwriteQuestion(const std::string& report);

// The error box's text for a failure of a creation run, by its kind (Shift_JIS).
std::string CreationErrorText(const std::exception_ptr& failure);
// The same as a notice; a file error names its file.
Notice CreationFailureNotice(const std::exception_ptr& failure);

} // namespace kurovane
