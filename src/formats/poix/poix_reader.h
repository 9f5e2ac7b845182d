// SPDX-License-Identifier: GPL-3.0-or-later
// POIX position-information files (*.poi, *.poix): one point per file, handed to the run.
// Values are looked up by element path; a missing element or attribute reads as empty, and a field
// fed by several paths keeps the first non-empty value.
#pragma once

#include <string>
#include <string_view>

namespace kurovane {

class ExportRun;

// Writes the header first when the run is at its first point. An XmlParseError for a file that
// cannot be read or is not well-formed; a Failure for a read element holding more than one text;
// a ConvertError for a coordinate that is no number.
void ReadPoixFile(const std::string& path, ExportRun& run);
// The same for a file's bytes already in memory.
void ReadPoixBytes(std::string_view bytes, ExportRun& run);

} // namespace kurovane
