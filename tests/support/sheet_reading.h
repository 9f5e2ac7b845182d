// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a sheet through the one source function, its texts in UTF-8; a map file's points as the
// rows command prints them.
#pragma once

#include "formats/sheet_row_source.h"
#include "io/comma_text.h"
#include "io/sjis.h"

#include <string>
#include <vector>

// Each row as its fields, with the line the source says it stands at.
struct ReadRow {
    std::vector<std::string> fields;
    int64_t line;

    bool operator==(const ReadRow&) const = default;
};

inline std::vector<ReadRow> ReadFields(const std::string& path, int* replacedRows = nullptr)
{
    std::vector<ReadRow> read;
    kurovane::SheetSource source = kurovane::OpenSheet(path);
    if (source.points) {
        kurovane::PointLine line;
        while (source.points->Next(line)) {
            if (line.kind != kurovane::LineResult::Created)
                continue;
            ReadRow& out = read.emplace_back(ReadRow{{}, line.point.origin.line});
            for (std::string kurovane::Point::*text : kurovane::kPointSheetTexts)
                out.fields.push_back(kurovane::SjisToUtf8(line.point.*text));
            out.fields.emplace_back(); // the sheet's map link
            if (replacedRows && line.point.replaced)
                ++*replacedRows;
        }
        return read;
    }
    kurovane::SheetRow row;
    while (source.rows->Next(row)) {
        ReadRow& out = read.emplace_back(ReadRow{{}, row.origin.line});
        for (const std::string& field : row.fields)
            out.fields.push_back(kurovane::SjisToUtf8(field));
        if (replacedRows && row.replaced)
            ++*replacedRows;
    }
    return read;
}

// Each row as the rows command prints it: its fields joined into comma text.
inline std::vector<std::string> ReadRows(const std::string& path, int* replacedRows = nullptr)
{
    std::vector<std::string> lines;
    for (const ReadRow& row : ReadFields(path, replacedRows))
        lines.push_back(kurovane::JoinCommaText(row.fields, ',', '"'));
    return lines;
}
