// What GPX and KML sources share: the file read as a stream of XML events, the points found in it
// made into sheet lines.
#pragma once

#include "export/map_fields.h"
#include "sources/map_xml_stream.h"
#include "sources/sheet_lines.h"

#include <array>
#include <deque>
#include <memory>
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

// The parsing half: a source whose items are the points' records, not sheet lines (MapSheetLines
// makes the lines). A point's texts are handed over as the file gives them.
class MapPoints : public SheetLines, protected XmlEvents {
public:
    bool Next(std::string& record) override;

protected:
    explicit MapPoints(ChunkReader read);
    // One more point; its coordinates are judged where the lines are made.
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
    std::deque<std::string> records_;
    std::string* capture_ = nullptr;
    int captureDepth_ = 0;
    bool finished_ = false;
};

// The sheet lines of the points: parsed a batch ahead on a worker thread and turned into lines on
// the caller's, so that the two overlap. Each usable point is one line after the export's own
// WGS84 header; the unusable ones are counted.
std::unique_ptr<SheetLines> MapSheetLines(std::unique_ptr<MapPoints> points);

// The file's bytes in chunks; a FileError when it cannot be opened or read.
ChunkReader FileChunks(const std::string& path);

} // namespace kurovane
