// What GPX and KML sources share: the file read as a stream of XML events, each usable point one
// sheet line after the export's own WGS84 header, the unusable ones counted.
#pragma once

#include "export/map_fields.h"
#include "sources/map_xml_stream.h"
#include "sources/sheet_lines.h"

#include <array>
#include <deque>
#include <utility>
#include <string>

namespace kurovane {

// One point as the map file gives it; texts in UTF-8.
struct MapPoint {
    std::string longitude, latitude; // as written
    std::string name, description;
    std::array<std::string, kMapFields.size()> fields; // in kMapFields' order
    bool hasFields = false; // fields of this program's own win over the desc/description text

    void Clear();
};

class MapLines : public SheetLines, protected XmlEvents {
public:
    bool Next(std::string& line) override;
    int SkippedPoints() const override { return skipped_; }

protected:
    explicit MapLines(ChunkReader read);
    // A line for the point, or one more skipped point when its coordinates cannot be used.
    void AddPoint(const MapPoint& point);
    // Called once after the input has ended.
    virtual void Finish() = 0;

    // Text events go to *target (emptied first) until the element at the current depth ends.
    void Capture(std::string* target, int depth);
    bool Capturing() const { return capture_ != nullptr; }
    // Called at every element's end, with the depth of that element.
    void EndCapture(int depth);
    void Text(std::string_view text) override;

private:
    MapXmlStream stream_;
    PointRow row_; // reused from point to point
    std::deque<std::pair<std::string, bool>> lines_; // each line, and whether it had characters replaced
    std::string* capture_ = nullptr;
    int captureDepth_ = 0;
    int skipped_ = 0;
    bool headerSent_ = false;
    bool finished_ = false;
};

// The file's bytes in chunks; a FileError when it cannot be opened or read.
ChunkReader FileChunks(const std::string& path);

} // namespace kurovane
