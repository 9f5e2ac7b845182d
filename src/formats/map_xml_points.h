// SPDX-License-Identifier: GPL-3.0-or-later
// The XML map files' parsing (GPX, KML): the file read as a stream of XML events, the texts of the
// elements a kind wants captured.
#pragma once

#include "formats/map_points.h"
#include "formats/map_xml_stream.h"

#include <string>
#include <string_view>

namespace kurovane {

class MapXmlPoints : public MapPoints, protected XmlEvents {
protected:
    MapXmlPoints(ChunkReader read, const std::string& path);
    // The line of the file the parse has reached (from 1).
    int64_t Line() const { return stream_.Line(); }

    // Text events go to *target (emptied first) until the element at the current depth ends.
    void Capture(std::string* target, int depth);
    bool Capturing() const { return capture_ != nullptr; }
    // Called at every element's end, with the depth of that element.
    void EndCapture(int depth);
    void Text(std::string_view text) override;

private:
    bool Feed() final { return stream_.Feed(); }

    MapXmlStream stream_;
    std::string* capture_ = nullptr;
    int captureDepth_ = 0;
};

} // namespace kurovane
