// SPDX-License-Identifier: GPL-3.0-or-later
// A whole .xlsx package from bytes through the sheet reader: rows, or a failure the creation
// command reports as "ファイルを開けません", never a crash, a hang or unbounded memory.
#include "fuzz_package_rows.h"
#include "formats/xlsx/xlsx_rows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadPackageRows(data, size, kurovane::OpenXlsxRows);
    return 0;
}
