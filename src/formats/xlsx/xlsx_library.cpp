// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xlsx/xlsx_library.h"

#include "io/shared_library.h"

namespace kurovane {
namespace {

XlsxLibrary Open()
{
    const SharedLibrary library("libxlsxwriter.so.4");
    XlsxLibrary xlsx{};
    library.Resolve(xlsx.new_workbook, "workbook_new_opt");
    library.Resolve(xlsx.add_worksheet, "workbook_add_worksheet");
    library.Resolve(xlsx.default_url_format, "workbook_get_default_url_format");
    library.Resolve(xlsx.close_workbook, "workbook_close");
    library.Resolve(xlsx.free_workbook, "lxw_workbook_free");
    library.Resolve(xlsx.freeze_panes, "worksheet_freeze_panes");
    library.Resolve(xlsx.set_column, "worksheet_set_column");
    library.Resolve(xlsx.write_string, "worksheet_write_string");
    library.Resolve(xlsx.write_url_opt, "worksheet_write_url_opt");
    library.Resolve(xlsx.write_formula_str, "worksheet_write_formula_str");
    library.Resolve(xlsx.error_text, "lxw_strerror");
    return xlsx;
}

} // namespace

const XlsxLibrary& Xlsx()
{
    // A throwing initialiser leaves the static unset, so the next sheet tries again.
    static const XlsxLibrary xlsx = Open();
    return xlsx;
}

} // namespace kurovane
