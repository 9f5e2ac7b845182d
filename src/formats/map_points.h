// SPDX-License-Identifier: GPL-3.0-or-later
// What the map files' readers share whatever their markup: the file parsed on a worker thread, the
// points found in it made WGS84 points with Shift_JIS texts (or skipped, and why) and handed over in
// batches as the lines creation reads.
#pragma once

#include "model/map_fields.h"
#include "model/point.h"
#include "model/point_line.h"
#include "io/ahead_queue.h"
#include "formats/file_chunks.h"
#include "formats/sheet_row_source.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kurovane {

// One point as the map file gives it; texts in UTF-8.
struct MapPoint {
    std::string longitude, latitude; // as written
    std::string name, description;
    std::array<std::string, kMapFields.size()> fields; // in kMapFields' order
    bool hasFields = false; // fields of this program's own win over the desc/description text
    int64_t line = 0;       // where the point stands in the file

    void Clear();
};

// The points of a part of the file in order, each with why its coordinates cannot be used (None
// for a usable one, the most of them).
struct PointBatch {
    std::vector<Point> points;
    std::vector<LineReason> unusable;
};
using PointQueue = AheadQueue<PointBatch>;

// The parsing half: it turns each point the file gives into a WGS84 point with Shift_JIS texts.
class MapPoints {
public:
    virtual ~MapPoints() = default;
    // Parses the whole file, handing its points over in batches; stops early once push says the
    // reader has gone. Raises what the file and the parse raise, after the points before it.
    void Read(const PointQueue::Push& push);
    // The file the points come from.
    const std::shared_ptr<const std::string>& File() const { return file_; }

protected:
    explicit MapPoints(const std::string& path);
    // Parses the next piece of the file, adding the points it completes; false once it has ended.
    virtual bool Feed() = 0;
    // One more point.
    void AddPoint(const MapPoint& point);
    // A point's Shift_JIS texts (name and fields, with its replaced mark), made once for all the
    // points that share them.
    static Point PointTexts(const MapPoint& point);
    // One more point at those coordinates (as written), with the texts of `texts`; one whose
    // coordinates cannot be used comes with its texts and why.
    void AddPoint(const Point& texts, std::string_view longitude, std::string_view latitude, int64_t line);
    // One more point whose coordinates are known to be unusable, and why.
    void AddUnusablePoint(const Point& texts, LineReason why, int64_t line);
    // Called once after the input has ended.
    virtual void Finish() = 0;

private:
    Point& Add(const Point& texts, LineReason unusable, int64_t line);
    void FlushWhenFull();
    void Flush();

    std::shared_ptr<const std::string> file_;
    const PointQueue::Push* push_ = nullptr;
    PointBatch batch_;
    size_t batchBytes_ = 0;
    bool readerGone_ = false;
};

// The points as lines, each a WGS84 point at its place in the file, or skipped with why its
// coordinates cannot be used. Parsed ahead on a worker thread while the caller uses the lines.
std::unique_ptr<PointLineSource> MapPointLines(std::unique_ptr<MapPoints> points);

} // namespace kurovane
