// The per-line part of a creation run: header rows switch the sheet's datum, data rows become
// POIX documents.
#pragma once

#include "text/point_row.h"

#include <optional>
#include <string>
#include <string_view>

namespace kurovane {

class Window;

class SheetRowConverter {
public:
    explicit SheetRowConverter(Window& window) : window_(window) {}

    // The document for a data line, nullopt for any other line. Reads the window's options
    // afresh every time; conversion failures are raised.
    std::optional<std::string> Convert(std::string_view line);

private:
    Window& window_;
    bool sheetIsWgs84_ = false;
    PointRow row_;
};

} // namespace kurovane
