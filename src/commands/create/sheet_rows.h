// SPDX-License-Identifier: GPL-3.0-or-later
// The per-row part of a creation run: header rows switch the sheet's datum, data rows become
// POIX documents, and every row gets its result and the reason for it.
#pragma once

#include "commands/create/creation_lines.h"
#include "commands/create/creation_options.h"
#include "model/point.h"
#include "model/sheet_row.h"

#include <optional>
#include <string>

namespace kurovane {

class SheetRowConverter {
public:
    // The document for a data row, nullopt for any other row, made with the options given for
    // this row. The row's fields are taken; conversion failures are raised. `line` gets the row's
    // result, reason and datum; with `details` also its name and, for a data row, its WGS84 position.
    std::optional<std::string> Convert(SheetRow& row, const CreationChoices& choices, CreationLine& line,
                                       bool details = false);
    // The datum the rows read so far leave in force.
    Datum SheetDatum() const { return sheetIsWgs84_ ? Datum::Wgs84 : Datum::Tokyo; }

private:
    bool sheetIsWgs84_ = false;
    bool headerSeen_ = false;
    Point point_; // kept from row to row for its storage
};

} // namespace kurovane
