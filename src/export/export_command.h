// The export command of the "CSV変換" box: navi or POIX files to one sheet file.
#pragma once

#include "export/export_options.h"
#include "ui/dialogs.h"
#include "ui/run_channel.h"

namespace kurovane {

// ButtonC's click: asks for the inputs and the sheet name, writes the sheet, and reports the
// outcome in the window's message boxes.
void ButtonCClick(ExportOptions& options, Dialogs& dialogs, RunChannel& run);

} // namespace kurovane
