// The per-line part of a creation run: header rows switch the sheet's datum, data rows become
// POIX documents.
#pragma once

#include "poix/creation_options.h"
#include "text/point_row.h"

#include <optional>
#include <string>
#include <string_view>

namespace kurovane {

class SheetRowConverter {
public:
    explicit SheetRowConverter(CreationOptions& options) : options_(options) {}

    // The document for a data line, nullopt for any other line. Reads the window's options
    // afresh every time; conversion failures are raised.
    std::optional<std::string> Convert(std::string_view line);

private:
    CreationOptions& options_;
    bool sheetIsWgs84_ = false;
    PointRow row_;
};

} // namespace kurovane
