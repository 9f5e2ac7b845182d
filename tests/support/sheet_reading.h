// Reads a sheet through the one source function, its lines in UTF-8.
#pragma once

#include "sources/sheet_lines.h"
#include "text/sjis.h"

#include <string>
#include <vector>

inline std::vector<std::string> ReadRows(const std::string& path, int* replacedLines = nullptr)
{
    std::vector<std::string> rows;
    const std::unique_ptr<kurovane::SheetLines> lines = kurovane::OpenSheetLines(path);
    std::string line;
    while (lines->Next(line)) {
        rows.push_back(kurovane::SjisToUtf8(line));
        if (replacedLines && lines->LastLineReplaced())
            ++*replacedLines;
    }
    return rows;
}
