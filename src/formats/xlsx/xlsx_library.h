// SPDX-License-Identifier: GPL-3.0-or-later
// libxlsxwriter, opened when an .xlsx sheet is written rather than linked: every other run starts
// without it and the libraries it brings.
#pragma once

#include <xlsxwriter.h>

namespace kurovane {

// The libxlsxwriter functions the .xlsx sheet writer calls.
struct XlsxLibrary {
    decltype(&workbook_new_opt) new_workbook;
    decltype(&workbook_add_worksheet) add_worksheet;
    decltype(&workbook_get_default_url_format) default_url_format;
    decltype(&workbook_close) close_workbook;
    decltype(&lxw_workbook_free) free_workbook;
    decltype(&worksheet_freeze_panes) freeze_panes;
    decltype(&worksheet_set_column) set_column;
    decltype(&worksheet_write_string) write_string;
    decltype(&worksheet_write_url_opt) write_url_opt;
    decltype(&worksheet_write_formula_str) write_formula_str;
    decltype(&lxw_strerror) error_text;
};

// Debian's libxlsxwriter (libxlsxwriter.so.4), opened once per process; after a failure the next
// call tries again. Throws LibraryMissing (loader/shared_library.h).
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
