// KML 2.2: every placemark's point one sheet line, in document order through nested folders and
// documents; each point of a multi-geometry a line of its own with the placemark's name. Lines
// and polygons are shapes, not points.
#pragma once

#include "sources/map_xml_stream.h"
#include "sources/sheet_lines.h"

namespace kurovane {

// A NoPointsError at the end of a file without any point.
std::unique_ptr<SheetLines> OpenKmlLines(const std::string& path);
// The same for KML bytes from another container (a KMZ package's entry).
std::unique_ptr<SheetLines> OpenKmlLines(ChunkReader read);

} // namespace kurovane
