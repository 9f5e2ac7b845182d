// The state of one export run, handed by the export command to every reader call.
#pragma once

#include "text/point_row.h"
#include "text/text_file.h"

#include <cstdint>

namespace kurovane {

class Window;

struct ExportRun {
    ExportRun(TextFileWriter& sheetFile, Window& mainWindow) : sheet(sheetFile), window(mainWindow) {}

    // Writes the header when the run is about to write its first point row.
    void WriteHeaderIfFirst(bool worldDatum);
    // Joins the working row into one sheet line, writes it and advances the row counter.
    void WriteRow();

    TextFileWriter& sheet;
    int32_t rowCounter = 2; // the sheet line the next point row will occupy
    PointRow row;
    Window& window;
    std::string line; // reused for every joined row
};

} // namespace kurovane
