// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/kml/kml_points.h"

#include "formats/html_text.h"
#include "formats/map_points.h"
#include "io/errors.h"
#include "io/sjis.h"
#include "model/messages.h"

#include <vector>

namespace kurovane {
namespace {

bool IsKmlNamespace(std::string_view uri)
{
    return uri.empty() || uri.rfind("http://www.opengis.net/kml/", 0) == 0 ||
           uri.rfind("http://earth.google.com/kml/", 0) == 0;
}

std::string_view Trim(std::string_view text)
{
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// "lon,lat" or "lon,lat,alt" into the point; false for anything else.
bool SplitCoordinates(std::string_view text, MapPoint& point)
{
    std::vector<std::string_view> parts;
    text = Trim(text);
    for (size_t begin = 0;;) {
        const size_t comma = text.find(',', begin);
        parts.push_back(Trim(text.substr(begin, comma == std::string_view::npos ? comma : comma - begin)));
        if (comma == std::string_view::npos || parts.size() > 3)
            break;
        begin = comma + 1;
    }
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    point.longitude = parts[0];
    point.latitude = parts[1];
    return true;
}

class KmlPoints : public MapPoints {
public:
    KmlPoints(ChunkReader read, const std::string& path) : MapPoints(std::move(read), path) {}

private:
    void StartElement(std::string_view name, std::string_view uri, const XmlAttributes& attributes) override
    {
        ++depth_;
        if (depth_ == 1) {
            if (name != "kml" || !IsKmlNamespace(uri))
                throw Failure("not a KML file");
            return;
        }
        if (!IsKmlNamespace(uri) || Capturing())
            return;
        if (placemarkDepth_ == 0) {
            if (name == "Placemark") {
                placemarkDepth_ = depth_;
                placemark_.Clear();
                coordinates_.clear();
            }
            return;
        }
        if (depth_ == placemarkDepth_ + 1 && name == "name") {
            Capture(&placemark_.name, depth_);
        } else if (depth_ == placemarkDepth_ + 1 && name == "description") {
            Capture(&placemark_.description, depth_);
        } else if (name == "Point" && pointDepth_ == 0) {
            pointDepth_ = depth_;
            coordinates_.push_back({Line(), {}});
        } else if (name == "coordinates" && pointDepth_ != 0 && depth_ == pointDepth_ + 1) {
            Capture(&coordinates_.back().text, depth_);
        } else if (name == "Data" && depth_ == placemarkDepth_ + 2) {
            StartData(attributes);
        } else if (name == "value" && dataField_ < kMapFields.size() && depth_ == dataDepth_ + 1) {
            placemark_.hasFields = true;
            Capture(&placemark_.fields[dataField_], depth_);
        }
    }

    void EndElement() override
    {
        EndCapture(depth_);
        if (depth_ == dataDepth_) {
            dataDepth_ = 0;
            dataField_ = kMapFields.size();
        }
        if (depth_ == pointDepth_)
            pointDepth_ = 0;
        if (depth_ == placemarkDepth_) {
            placemarkDepth_ = 0;
            EndPlacemark();
        }
        --depth_;
    }

    void Finish() override
    {
        if (!sawPoint_)
            throw NoPointsError(Message(msg::kKmlNoPoints));
    }

    void StartData(const XmlAttributes& attributes)
    {
        std::string_view value = attributes.Find("", "name").value_or("");
        if (value.substr(0, kMapDataPrefix.size()) != kMapDataPrefix)
            return;
        value.remove_prefix(kMapDataPrefix.size());
        for (size_t i = 0; i < kMapFields.size(); ++i)
            if (value == kMapFields[i].name) {
                dataDepth_ = depth_;
                dataField_ = i;
            }
    }

    void EndPlacemark()
    {
        if (coordinates_.empty())
            return;
        sawPoint_ = true;
        if (placemark_.description.find_first_of("<&") != std::string::npos)
            placemark_.description = HtmlToText(placemark_.description);
        MapPoint point = placemark_;
        for (const PlacedText& coordinates : coordinates_) {
            point.line = coordinates.line;
            if (!SplitCoordinates(coordinates.text, point))
                point.longitude.clear(); // counted as unusable
            AddPoint(point);
        }
        coordinates_.clear();
    }

    MapPoint placemark_;
    struct PlacedText {
        int64_t line; // where its Point stands in the file
        std::string text;
    };
    std::vector<PlacedText> coordinates_; // one text per point of the placemark
    int depth_ = 0;
    int placemarkDepth_ = 0; // 0 outside a placemark
    int pointDepth_ = 0;
    int dataDepth_ = 0;
    size_t dataField_ = kMapFields.size(); // none
    bool sawPoint_ = false;
};

} // namespace

std::unique_ptr<SheetRowSource> OpenKmlRows(ChunkReader read, const std::string& path)
{
    return MapSheetRows(std::make_unique<KmlPoints>(std::move(read), path));
}

std::unique_ptr<SheetRowSource> OpenKmlRows(const std::string& path)
{
    return OpenKmlRows(FileChunks(path), path);
}

} // namespace kurovane
