// SPDX-License-Identifier: GPL-3.0-or-later
// The KML source on arbitrary bytes, its HTML descriptions included.
#include "fuzz_input_file.h"
#include "map_points_check.h"
#include "formats/kml/kml_points.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzInput(data, size, ".kml");
    DrainMapPoints([&] { return kurovane::OpenKmlPoints(path); });
    std::remove(path.c_str());
    return 0;
}
