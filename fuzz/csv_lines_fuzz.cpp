// A CSV sheet's encoding decision and its lines (converted, quoted fields read on across line
// breaks): a decision and lines for any bytes, never a crash or a hang.
#include "sources/csv_encoding.h"
#include "sources/csv_lines.h"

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

    const std::unique_ptr<SheetLines> lines = OpenCsvLines(WriteFuzzInput(data, size, ".csv"));
    std::string line;
    while (lines->Next(line)) {
    }
    return 0;
}
