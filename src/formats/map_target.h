// SPDX-License-Identifier: GPL-3.0-or-later
// What the map files' writers share whatever their markup: every point in WGS84 from its own datum,
// the memo as a map program shows it, and the export target around a document of points.
#pragma once

#include "formats/export_target.h"
#include "model/point.h"

#include <string>

namespace kurovane {

// A point's place in WGS84 as a map file writes it: decimal degrees with six decimals.
struct MapCoordinates {
    std::string longitude, latitude;
};

// What the map targets share: every point in WGS84, each from its own datum (a Tokyo point
// shifted as the sheet shifts it, since map files are WGS84 by definition; a point of unknown
// datum as written; a ConvertError when a coordinate is no number), no point that lacks a
// coordinate, and a whole document even for a run without points.
class MapTarget : public ExportTarget {
public:
    void Begin(bool worldDatum) final;
    void Write(const Point& point, int32_t line, bool worldDatumBox) final;
    void Close() final;
    bool TakesPointsWithoutPlace() const final { return false; }

protected:
    // The document up to where the points go; one point at its place; the rest of the document,
    // the file closed (a FileError when that fails).
    virtual void StartPoints() = 0;
    virtual void WritePlacedPoint(const Point& point, const MapCoordinates& place) = 0;
    virtual void EndPoints() = 0;

private:
    bool started_ = false;
};

// The place a map file gives the point (see MapTarget).
MapCoordinates MapCoordinatesOf(const Point& point);

// Memo 1 and memo 2, joined by LF when both are set: the desc/description text a map program shows.
std::string MapDescription(const Point& point);

} // namespace kurovane
