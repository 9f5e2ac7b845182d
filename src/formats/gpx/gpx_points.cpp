// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/gpx/gpx_points.h"

#include "formats/map_xml_points.h"
#include "io/errors.h"
#include "io/sjis.h"
#include "model/messages.h"

namespace kurovane {
namespace {

bool IsGpxNamespace(std::string_view uri)
{
    // Some tools write GPX without its namespace.
    return uri.empty() || uri == "http://www.topografix.com/GPX/1/1" || uri == "http://www.topografix.com/GPX/1/0";
}

// Follows the nesting with depth_, the number of open elements, and fills the one point_ from a
// waypoint's start tag to its end tag, where AddPoint receives it.
class GpxPoints : public MapXmlPoints {
public:
    explicit GpxPoints(const std::string& path) : MapXmlPoints(FileChunks(path), path) {}

private:
    void StartElement(std::string_view name, std::string_view uri, const XmlAttributes& attributes) override
    {
        // Comes before every early return, because EndElement counts down for each element, also
        // the ignored ones.
        ++depth_;
        if (depth_ == 1) {
            if (name != "gpx" || !IsGpxNamespace(uri))
                throw Failure("not a GPX file");
            return;
        }
        // Outside a waypoint only a wpt directly under the root matters, so route and track
        // points, which lie deeper or bear other names, are passed over.
        if (waypointDepth_ == 0) {
            if (depth_ == 2 && name == "wpt" && IsGpxNamespace(uri))
                StartWaypoint(attributes);
            return;
        }
        // An element inside a field being captured starts no capture of its own.
        if (Capturing())
            return;
        // Only direct children count: with the waypoint at depth 2, a name at depth 3 is the
        // point's, while one at depth 4 belongs to something nested. The program's own fields are
        // taken at any depth, as they sit inside an extensions element.
        if (depth_ == waypointDepth_ + 1 && IsGpxNamespace(uri)) {
            if (name == "name")
                Capture(&point_.name, depth_);
            else if (name == "desc")
                Capture(&point_.description, depth_);
        } else if (uri == kMapFieldNamespace) {
            for (size_t i = 0; i < kMapFields.size(); ++i)
                if (name == kMapFields[i].name) {
                    point_.hasFields = true;
                    Capture(&point_.fields[i], depth_);
                }
        }
    }

    void EndElement() override
    {
        // Uses the depth before the count goes down, the same number Capture was given at the
        // start tag.
        EndCapture(depth_);
        if (waypointDepth_ != 0 && depth_ == waypointDepth_) {
            waypointDepth_ = 0;
            AddPoint(point_);
        }
        --depth_;
    }

    void Finish() override
    {
        if (!sawWaypoint_)
            throw MessageFailure(Message(msg::kGpxNoWaypoints)); // "0 files made" would hide why
    }

    void StartWaypoint(const XmlAttributes& attributes)
    {
        waypointDepth_ = depth_;
        sawWaypoint_ = true;
        // point_ serves every waypoint in turn; without this, fields absent from this one would
        // keep the last one's text.
        point_.Clear();
        point_.line = Line();
        if (const std::optional<std::string_view> latitude = attributes.Find("", "lat"))
            point_.latitude = *latitude;
        if (const std::optional<std::string_view> longitude = attributes.Find("", "lon"))
            point_.longitude = *longitude;
    }

    MapPoint point_;
    int depth_ = 0;
    int waypointDepth_ = 0; // 0 outside a waypoint
    bool sawWaypoint_ = false;
};

} // namespace

std::unique_ptr<PointLineSource> OpenGpxPoints(const std::string& path)
{
    return MapPointLines(std::make_unique<GpxPoints>(path));
}

} // namespace kurovane
