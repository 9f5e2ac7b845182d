// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's record of the last sheet's folder, shared by the window and the companion.
// "Location"/"DIR" holds it in Shift_JIS, where older copies read it; a name Shift_JIS cannot hold
// is also kept whole, percent-encoded UTF-8 under "DIRU8", which counts only while "DIR" still
// names the same folder (an older copy may have written "DIR" since).
#pragma once

#include <string>

namespace kurovane {

// folder is a native (UTF-8) path. A failed write throws FileError.
void WriteSheetFolderRecord(const std::string& settingsPath, const std::string& folder);
// The recorded folder as a native path; empty when none is recorded.
std::string ReadSheetFolderRecord(const std::string& settingsPath);

} // namespace kurovane
