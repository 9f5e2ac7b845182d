// SPDX-License-Identifier: GPL-3.0-or-later
// Any file opened as a sheet for creation: recognised by its content (or, for text, its
// extension) and read to its end by the reader that takes it, under the sheet's rules, ending in
// lines or in one of the errors a run turns into a message, never a crash. The first byte picks
// the file's extension.
#include "fuzz_input_file.h"

#include "formats/sheet_row_source.h"
#include "io/errors.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kurovane;
    static constexpr std::array<const char*, 8> extensions{".csv", ".xls", ".xlsx", ".ods", ".gpx", ".kml", ".kmz", ".txt"};
    if (size == 0)
        return 0;
    const std::string path = WriteFuzzInput(data + 1, size - 1, extensions[data[0] % extensions.size()]);
    try {
        const std::unique_ptr<PointLineSource> lines = OpenPointLines(path);
        PointLine line;
        while (lines->Next(line)) {
        }
    } catch (const Error&) {
    }
    std::remove(path.c_str());
    return 0;
}
