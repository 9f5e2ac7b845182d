// SPDX-License-Identifier: GPL-3.0-or-later
// Drains a map file's sheet rows: every input ends in rows or in one of the creation's error
// kinds; the first row is the header, in no line of the file, and every row after it is one
// creation turns into a file or a point marked unusable without coordinates, at a line of the
// file after the row before.
#pragma once

#include "formats/sheet_row_source.h"
#include "io/errors.h"

#include <cstdlib>

template <typename Open>
void DrainMapRows(Open open)
{
    using namespace kurovane;
    try {
        std::unique_ptr<SheetRowSource> rows = open();
        SheetRow row;
        bool header = true;
        int64_t line = 0;
        while (rows->Next(row)) {
            const std::vector<std::string>& fields = row.fields;
            const bool digits = fields.size() >= 2 && !fields[0].empty() && !fields[1].empty() &&
                                fields[0][0] >= '0' && fields[0][0] <= '9' && fields[1][0] >= '0' &&
                                fields[1][0] <= '9';
            const bool unusable = row.unusable != UnusableCoordinates::None;
            const bool placed = header ? row.origin.line == 0 : row.origin.line >= std::max<int64_t>(line, 1);
            const bool shaped = header     ? !digits && !unusable
                                : unusable ? fields.size() >= 2 && fields[0].empty() && fields[1].empty()
                                           : digits;
            if (!placed || !shaped)
                std::abort();
            header = false;
            line = row.origin.line;
        }
    } catch (const Failure&) {
    } catch (const FileError&) {
    }
}
