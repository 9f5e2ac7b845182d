// SPDX-License-Identifier: GPL-3.0-or-later
// A CSV sheet's encoding decision and its rows (converted, quoted fields read on across line
// breaks): a decision and rows for any bytes, each numbered one after the other, never a crash
// or a hang.
#include "formats/csv/csv_encoding.h"
#include "formats/csv/csv_rows.h"

#include "fuzz_input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kurovane;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CsvEncoding whole = DecideCsvEncoding(bytes);
    // Fed in pieces, the decision is the same.
    CsvEncodingScan scan;
    for (size_t i = 0; i < size; i += 7)
        scan.Feed(bytes.substr(i, 7));
    if (scan.Result() != whole)
        __builtin_trap();

    const std::string path = WriteFuzzInput(data, size, ".csv");
    const std::unique_ptr<SheetRowSource> rows = OpenCsvRows(path);
    SheetRow row;
    for (int64_t line = 1; rows->Next(row); ++line)
        if (row.origin.line != line || *row.origin.file != path)
            __builtin_trap();
    return 0;
}
