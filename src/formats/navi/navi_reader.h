// SPDX-License-Identifier: GPL-3.0-or-later
// Navi files (*.pmf): tab-separated records, each line beginning with "#", each field with a
// leading "#".
#pragma once

#include "io/comma_text.h"

#include <string>
#include <string_view>

namespace kurovane {

class ExportRun;

// Hands the run one point per record line of the file, in the Tokyo Datum. Failures are raised
// to the caller.
void ReadNaviFile(const std::string& path, ExportRun& run);
// The same for a file's bytes already in memory.
void ReadNaviBytes(std::string_view bytes, ExportRun& run);

// The value of field `index`: its text without the leading "#", or empty when it has none.
// A Failure when the record has no such field. Valid while the fields are.
std::string_view NaviField(const FieldViews& fields, size_t index);

} // namespace kurovane
