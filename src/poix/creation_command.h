// The creation command of the "POIX作成" box: a sheet (CSV or .xls) to numbered POIX files in the
// "navdatdr/poix" folder beside it.
#pragma once

#include "text/comma_text.h"

#include <string>

namespace kurovane {

class Window;

// ButtonM's click.
void ButtonMClick(Window& window);

// The folder the files go to: the sheet's folder, then "navdatdr/poix".
std::string PoixFolder(const std::string& sheetPath);

// One workbook cell into the sheet's comma-text lines (first worksheet only).
void XBiffReadCell(Fields& sheetRows, int sheetNo, int row, int col, const std::string& data);

} // namespace kurovane
