// SPDX-License-Identifier: GPL-3.0-or-later
// What openpyxl reads from a workbook (tests/support/xlsx_cells.py): the dump's lines, or nullopt
// when /usr/bin/python3 has no openpyxl. linksOnly: the worksheet and hyperlink counts and the
// formula cells, read from the package's XML (fast for large workbooks).
#pragma once

#include "run_cli.h"

#include <optional>
#include <stdexcept>
#include <string>

inline std::optional<std::string> XlsxCells(const std::string& book, bool linksOnly = false)
{
    TempDir capture;
    const std::string command = "/usr/bin/python3 " + ShellQuote(std::string(KUROVANE_TEST_SUPPORT) + "/xlsx_cells.py") +
                                (linksOnly ? " --links " : " ") + ShellQuote(book) + " >" + ShellQuote(capture.Path("out")) + " 2>&1";
    const int status = std::system(command.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        return std::nullopt;
    if (status != 0)
        throw std::runtime_error("openpyxl cannot read " + book + ": " + capture.Read("out"));
    return capture.Read("out");
}
