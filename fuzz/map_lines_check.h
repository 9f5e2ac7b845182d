// Drains a map file's sheet lines: every input ends in lines or in one of the creation's error
// kinds, and every line after the header is a row creation turns into a file.
#pragma once

#include "sources/sheet_lines.h"
#include "text/comma_text.h"
#include "text/errors.h"

#include <cstdlib>

template <typename Open>
void DrainMapLines(Open open)
{
    using namespace kurovane;
    try {
        std::unique_ptr<SheetLines> lines = open();
        std::string line;
        Fields fields;
        bool header = true;
        while (lines->Next(line)) {
            SplitCommaText(line, ',', '"', fields);
            const bool digits = fields.size() >= 2 && !fields[0].empty() && !fields[1].empty() &&
                                fields[0][0] >= '0' && fields[0][0] <= '9' && fields[1][0] >= '0' &&
                                fields[1][0] <= '9';
            if (header == digits)
                std::abort();
            header = false;
        }
    } catch (const Failure&) {
    } catch (const FileError&) {
    } catch (const NoPointsError&) {
    }
}
