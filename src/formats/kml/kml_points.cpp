// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/kml/kml_points.h"

#include "formats/html_text.h"
#include "formats/map_xml_points.h"
#include "io/errors.h"
#include "io/sjis.h"
#include "model/messages.h"

#include <vector>

namespace kurovane {
namespace {

// Reads KML as element events and emits one point for each Point inside a Placemark. Position is
// tracked by depth: depth_ counts the open elements, while placemarkDepth_, pointDepth_ and
// dataDepth_ hold the depth at which the current one opened, 0 for none. Captured texts collect in
// placemark_ and point_; the end of a Point queues it in placed_, and the end of the Placemark
// emits the queue with the finished texts. Elements outside the accepted namespaces count towards
// depth_ but are otherwise ignored, except that such a root is refused.
bool IsKmlNamespace(std::string_view uri)
{
    return uri.empty() || uri.rfind("http://www.opengis.net/kml/", 0) == 0 ||
           uri.rfind("http://earth.google.com/kml/", 0) == 0;
}

// The result is a view into text, empty when there is only white space. Past the first check a
// visible character exists, so the search from the end cannot fail.
std::string_view Trim(std::string_view text)
{
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// "lon,lat" or "lon,lat,alt" into its longitude and latitude; false for anything else.
bool SplitCoordinates(std::string_view text, std::string_view& longitude, std::string_view& latitude)
{
    std::vector<std::string_view> parts;
    text = Trim(text);
    for (size_t begin = 0;;) {
        const size_t comma = text.find(',', begin);
        parts.push_back(Trim(text.substr(begin, comma == std::string_view::npos ? comma : comma - begin)));
        // A fourth part already decides the refusal, so a long list is not split to its end:
        // "1,2,3,4,5" stops after "4".
        if (comma == std::string_view::npos || parts.size() > 3)
            break;
        begin = comma + 1;
    }
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    // An altitude is allowed but dropped. Both results are views into the caller's text.
    longitude = parts[0];
    latitude = parts[1];
    return true;
}

class KmlPoints : public MapXmlPoints {
public:
    KmlPoints(ChunkReader read, const std::string& path) : MapXmlPoints(std::move(read), path) {}

private:
    void StartElement(std::string_view name, std::string_view uri, const XmlAttributes& attributes) override
    {
        // Counted before any return below, because EndElement lowers the depth for every element.
        ++depth_;
        if (depth_ == 1) {
            if (name != "kml" || !IsKmlNamespace(uri))
                throw Failure("not a KML file");
            return;
        }
        // While a text is being captured, elements nested in it open nothing.
        if (!IsKmlNamespace(uri) || Capturing())
            return;
        // Outside a placemark only a Placemark matters, so the names of folders and documents are
        // passed over.
        if (placemarkDepth_ == 0) {
            if (name == "Placemark") {
                placemarkDepth_ = depth_;
                placemark_.Clear();
                coordinates_.clear();
                placed_.clear();
            }
            return;
        }
        // Only a direct child counts: with the Placemark at depth 3, its name stands at 4. A name
        // deeper down belongs to something else.
        if (depth_ == placemarkDepth_ + 1 && name == "name") {
            Capture(&placemark_.name, depth_);
        } else if (depth_ == placemarkDepth_ + 1 && name == "description") {
            Capture(&placemark_.description, depth_);
        } else if (name == "Point" && pointDepth_ == 0) {
            // A Point may stand at any depth in the placemark, which takes in those of a
            // multi-geometry. Clearing point_ keeps a Point without coordinates from showing the
            // previous one's.
            pointDepth_ = depth_;
            pointLine_ = Line();
            point_.clear();
        } else if (name == "coordinates" && pointDepth_ != 0 && depth_ == pointDepth_ + 1) {
            // pointDepth_ is 0 outside a Point, so the coordinates of lines and polygons are not
            // taken.
            Capture(&point_, depth_);
        } else if (name == "Data" && depth_ == placemarkDepth_ + 2) {
            // Two levels down leaves room for the ExtendedData around it, whose own name is not
            // checked.
            StartData(attributes);
        } else if (name == "value" && dataField_ < kMapFields.size() && depth_ == dataDepth_ + 1) {
            // Set even when the value is empty; from then on PointTexts uses the fields and leaves
            // out the description.
            placemark_.hasFields = true;
            Capture(&placemark_.fields[dataField_], depth_);
        }
    }

    void EndElement() override
    {
        // Comes first because EndPoint and EndPlacemark below read the captured texts. depth_ is
        // still the closing element's, at least 1, so a marker at 0 never matches; it is lowered
        // last.
        EndCapture(depth_);
        if (depth_ == dataDepth_) {
            dataDepth_ = 0;
            dataField_ = kMapFields.size();
        }
        if (depth_ == pointDepth_)
            EndPoint();
        if (depth_ == placemarkDepth_) {
            placemarkDepth_ = 0;
            EndPlacemark();
        }
        --depth_;
    }

    void Finish() override
    {
        // Unreadable points set sawPoint_ too, so a file holding only those ends normally, with
        // its points skipped.
        if (!sawPoint_)
            throw MessageFailure(Message(msg::kKmlNoPoints));
    }

    // Takes only a name made of the prefix and a known field, such as "kurovane:mark". For others
    // dataField_ stays at the field count, and the value inside is ignored.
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

    // Points wait for their placemark's texts, which may follow them.
    void EndPoint()
    {
        pointDepth_ = 0;
        sawPoint_ = true;
        std::string_view longitude, latitude;
        if (!SplitCoordinates(point_, longitude, latitude)) {
            const bool missing = Trim(point_).empty();
            // An unusable point adds no text, so its end equals the end of the point before it.
            placed_.push_back({pointLine_, coordinates_.size(),
                               missing ? LineReason::PointNoCoordinates : LineReason::PointUnreadable});
            return;
        }
        // The end is the running length: "1,2" and then "30,40" make "1,230,40" with ends 3 and 8,
        // so the second is cut out as 5 bytes from 3.
        coordinates_ += point_;
        placed_.push_back({pointLine_, coordinates_.size(), LineReason::None});
    }

    void EndPlacemark()
    {
        if (placed_.empty())
            return;
        // A description without markup or entities skips the HTML reading, which would collapse
        // its line breaks.
        if (placemark_.description.find_first_of("<&") != std::string::npos)
            placemark_.description = HtmlToText(placemark_.description);
        const Point texts = PointTexts(placemark_);
        uint64_t textBytes = 0;
        for (std::string Point::*text : kPointSheetTexts)
            textBytes += (texts.*text).size();
        // Every point after the first repeats the placemark's texts: refused past the bound
        // rather than making rows without end from one long name.
        repeatedText_ += textBytes * (placed_.size() - 1);
        // The sum runs over the whole file. Texts of 1000 bytes shared by three points add 2000.
        // The check comes before any point of this placemark is added.
        if (repeatedText_ > kMaxRepeatedPlacemarkText)
            ThrowFailure("a placemark repeats too much text",
                         {*File(), placed_.front().line, Message(msg::kCauseTooMuchRepeatedText)});
        size_t begin = 0;
        for (const Placed& placed : placed_) {
            if (placed.unusable != LineReason::None) {
                AddUnusablePoint(texts, placed.unusable, placed.line);
                continue;
            }
            std::string_view longitude, latitude;
            // The result needs no check: EndPoint queued this same text as usable only after it
            // had split.
            SplitCoordinates(std::string_view(coordinates_).substr(begin, placed.end - begin), longitude, latitude);
            AddPoint(texts, longitude, latitude, placed.line);
            begin = placed.end;
        }
        coordinates_.clear();
        placed_.clear();
    }

    MapPoint placemark_;
    // The placemark's points until it ends (its texts may follow them): their coordinate texts
    // side by side, each point's place in the file and where its text ends (or why it has none),
    // so a placemark of many points holds about what the file spends on them.
    struct Placed {
        int64_t line;
        size_t end;
        LineReason unusable; // known before the placemark ends: no coordinate pair
    };
    std::string coordinates_;
    std::vector<Placed> placed_;
    std::string point_; // the coordinates of the point being read, as written
    int64_t pointLine_ = 0;
    uint64_t repeatedText_ = 0;
    int depth_ = 0;
    int placemarkDepth_ = 0; // 0 outside a placemark
    int pointDepth_ = 0;
    int dataDepth_ = 0;
    size_t dataField_ = kMapFields.size(); // none
    bool sawPoint_ = false;
};

} // namespace

// The parsing runs on a worker thread, so read is called there and what it uses must live as long
// as the returned source.
std::unique_ptr<PointLineSource> OpenKmlPoints(ChunkReader read, const std::string& path)
{
    return MapPointLines(std::make_unique<KmlPoints>(std::move(read), path));
}

std::unique_ptr<PointLineSource> OpenKmlPoints(const std::string& path)
{
    return OpenKmlPoints(FileChunks(path), path);
}

} // namespace kurovane
