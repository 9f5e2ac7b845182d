// SPDX-License-Identifier: GPL-3.0-or-later
// libxlsxwriter, opened when an .xlsx sheet is written rather than linked: every other run starts
// without it and the libraries it brings.
#pragma once

#include "io/shared_library.h"

#include <xlsxwriter.h>

namespace kurovane {

// The libxlsxwriter functions the .xlsx sheet writer calls.
#define XLSX_LIBRARY_FUNCTIONS(F) \
    F(new_workbook, workbook_new_opt) \
    F(add_worksheet, workbook_add_worksheet) \
    F(default_url_format, workbook_get_default_url_format) \
    F(close_workbook, workbook_close) \
    F(free_workbook, lxw_workbook_free) \
    F(freeze_panes, worksheet_freeze_panes) \
    F(set_column, worksheet_set_column) \
    F(write_string, worksheet_write_string) \
    F(write_url_opt, worksheet_write_url_opt) \
    F(write_formula_str, worksheet_write_formula_str) \
    F(error_text, lxw_strerror)

struct XlsxLibrary {
    XLSX_LIBRARY_FUNCTIONS(KUROVANE_LIBRARY_FIELD)
};

// Debian's libxlsxwriter (libxlsxwriter.so.4), opened once per process; after a failure the next
// call tries again. Throws LibraryMissing.
const XlsxLibrary& Xlsx();

// While one lives, the process's standard error goes nowhere. The library prints its own English
// diagnostics there (a full disk, a temporary file it cannot make), where the user is told the
// failure in the run's message instead. Held only around the calls that open and write files, as
// whatever another thread prints meanwhile is lost too.
class XlsxDiagnosticsSilenced {
public:
    XlsxDiagnosticsSilenced();
    ~XlsxDiagnosticsSilenced();
    XlsxDiagnosticsSilenced(const XlsxDiagnosticsSilenced&) = delete;
    XlsxDiagnosticsSilenced& operator=(const XlsxDiagnosticsSilenced&) = delete;
};

} // namespace kurovane
