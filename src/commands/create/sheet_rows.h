// SPDX-License-Identifier: GPL-3.0-or-later
// The per-line part of a creation run: each point becomes a POIX document, and every line gets its
// result and the reason for it.
#pragma once

#include "commands/create/creation_lines.h"
#include "commands/create/creation_options.h"
#include "model/point_line.h"

#include <optional>
#include <string>

namespace kurovane {

class SheetRowConverter {
public:
    // firstDatum: the datum of the lines before one says another (the source's).
    explicit SheetRowConverter(Datum firstDatum = Datum::Tokyo) : datum_(firstDatum) {}
    // The document for a point, nullopt for any other line, made with the options given for this
    // line. The line's point is taken; conversion failures are raised. `line` gets the line's
    // result, reason and datum; with `details` also its name and, for a point, its WGS84 position.
    std::optional<std::string> Convert(PointLine& read, const CreationChoices& choices, CreationLine& line,
                                       bool details = false);
    // The datum the lines read so far leave in force.
    Datum SheetDatum() const { return datum_; }

private:
    Datum datum_;
};

} // namespace kurovane
