// POIX position-information files (*.poi, *.poix): one point per file, appended as one sheet row.
#pragma once

#include <string>

namespace kurovane {

struct ExportRun;

void ReadPoixFile(const std::string& path, ExportRun& run);

} // namespace kurovane
