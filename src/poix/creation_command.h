// The creation command of the "POIX作成" box: a sheet to numbered POIX files in the
// "navdatdr/poix" folder beside it.
#pragma once

#include "poix/creation_options.h"
#include "ui/dialogs.h"
#include "ui/folder_record.h"
#include "ui/run_channel.h"

#include <exception>
#include <string>

namespace kurovane {

// The folder below a sheet's folder that holds the numbered POIX files.
inline constexpr const char* kPoixSubfolder = "navdatdr/poix";

// ButtonM's click.
void ButtonMClick(CreationOptions& options, Dialogs& dialogs, RunChannel& run, SheetFolderRecord& record);

// The error box's text for a failure of a creation run, by its kind (Shift_JIS).
std::string CreationErrorText(const std::exception_ptr& failure);

// The folder the files go to: the sheet's folder, then "navdatdr/poix".
std::string PoixFolder(const std::string& sheetPath);

} // namespace kurovane
