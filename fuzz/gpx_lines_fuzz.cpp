// The GPX source on arbitrary bytes.
#include "fuzz_input_file.h"
#include "map_lines_check.h"
#include "sources/gpx_lines.h"

// Writes the bytes to a scratch .gpx file, drains the source opened on it, then deletes the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzInput(data, size, ".gpx");
    DrainMapLines([&] { return kurovane::OpenGpxLines(path); });
    std::remove(path.c_str());
    return 0;
}
