// SPDX-License-Identifier: GPL-3.0-or-later
// Navi files of any length for the companion's tests: each record the same point, named by its number.
#pragma once

#include <string>
#include <vector>

// One navi record line: twenty fields, each with its leading "#".
inline std::string NaviRecord(int n)
{
    std::vector<std::string> fields(20, "#x");
    fields[3] = "#13945123";
    fields[4] = "#3539291";
    fields[12] = "#point" + std::to_string(n);
    std::string line;
    for (const std::string& field : fields)
        line += field + "\t";
    line.back() = '\r';
    return line + "\n";
}

inline std::string NaviRecords(int count)
{
    std::string records;
    for (int n = 0; n < count; ++n)
        records += NaviRecord(n);
    return records;
}
