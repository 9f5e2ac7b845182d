// SPDX-License-Identifier: GPL-3.0-or-later
// The GPX source on arbitrary bytes.
#include "fuzz_input_file.h"
#include "map_points_check.h"
#include "formats/gpx/gpx_points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzInput(data, size, ".gpx");
    DrainMapPoints([&] { return kurovane::OpenGpxPoints(path); });
    std::remove(path.c_str());
    return 0;
}
