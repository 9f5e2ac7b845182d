// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/kml/kml_target.h"

#include "model/map_fields.h"
#include "formats/map_writer.h"

namespace kurovane {
namespace {

// Writes points as KML, one Placemark each. MapXmlTarget calls OpenDocument once and then
// WritePoint for each point. OpenDocument leaves kml and Document open; they are closed when the
// writer ends the document. The placemarks go into a separate PointMarkup, so WritePoint must
// close every element it opens.
class KmlTarget : public MapXmlTarget {
public:
    using MapXmlTarget::MapXmlTarget;

private:
    void OpenDocument() override
    {
        out_.StartElement("kml");
        out_.Attribute("xmlns", "http://www.opengis.net/kml/2.2");
        out_.StartElement("Document");
    }

    void WritePoint(const Point& point, const MapCoordinates& place, PointMarkup& markup) override
    {
        markup.StartElement("Placemark");
        markup.TextElement("name", point.name);
        markup.TextElement("description", MapDescription(point));
        bool extended = false;
        for (size_t i = 0; i < kMapFields.size(); ++i) {
            const std::string& text = point.*kMapFields[i].text;
            if (text.empty())
                continue;
            // Opened at the first field that has text, so a point without any gets no empty
            // ExtendedData.
            if (!extended)
                markup.StartElement("ExtendedData");
            extended = true;
            markup.StartElement("Data");
            // dataNames_ follows the order of kMapFields, so one index serves both.
            markup.Attribute("name", dataNames_[i]);
            markup.TextElement("value", text);
            markup.EndElement();
        }
        if (extended)
            markup.EndElement();
        markup.StartElement("Point");
        // KML puts the longitude first.
        markup.TextElement("coordinates", place.longitude + "," + place.latitude);
        markup.EndElement();
        markup.EndElement();
    }

    // "kurovane:mark" and so on.
    const std::array<std::string, kMapFields.size()> dataNames_ = PrefixedFieldNames(kMapDataPrefix);
};

} // namespace

std::unique_ptr<ExportTarget> OpenKmlTarget(const std::string& path)
{
    return std::make_unique<KmlTarget>(path);
}

} // namespace kurovane
