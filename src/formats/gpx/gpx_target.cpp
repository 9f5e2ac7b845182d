// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/gpx/gpx_target.h"

#include "model/map_fields.h"
#include "formats/map_writer.h"
#include "kurovane_config.h"

namespace kurovane {
namespace {

class GpxTarget : public MapXmlTarget {
public:
    using MapXmlTarget::MapXmlTarget;

private:
    void OpenDocument() override
    {
        out_.StartElement("gpx");
        out_.Attribute("version", "1.1");
        out_.Attribute("creator", "Kurovane " KUROVANE_VERSION_STRING);
        out_.Attribute("xmlns", "http://www.topografix.com/GPX/1/1");
        // Declared on the root so that the prefixed field names in every waypoint resolve.
        out_.Attribute(("xmlns:" + std::string(kMapFieldPrefix)).c_str(), std::string(kMapFieldNamespace));
    }

    void WritePoint(const Point& point, const MapCoordinates& place, PointMarkup& markup) override
    {
        markup.StartElement("wpt");
        markup.Attribute("lat", place.latitude);
        markup.Attribute("lon", place.longitude);
        // The GPX 1.1 schema fixes the order of a waypoint's children: name, then desc, with
        // extensions last.
        markup.TextElement("name", point.name);
        markup.TextElement("desc", MapDescription(point));
        bool extensions = false;
        for (size_t i = 0; i < kMapFields.size(); ++i) {
            // The table entry holds a pointer to a member of Point, so one loop reads all the
            // fields.
            const std::string& text = point.*kMapFields[i].text;
            if (text.empty())
                continue;
            // Opened at the first field that has text, so a point without any gets no empty
            // extensions element; the flag then tells whether there is one to close.
            if (!extensions)
                markup.StartElement("extensions");
            extensions = true;
            // extensionNames_ is indexed in step with kMapFields, its names put together once per
            // target instead of per point.
            markup.TextElement(extensionNames_[i], text);
        }
        if (extensions)
            markup.EndElement();
        markup.EndElement();
    }

    // "kurovane:mark" and so on.
    const std::array<std::string, kMapFields.size()> extensionNames_ =
        PrefixedFieldNames(std::string(kMapFieldPrefix) + ":");
};

} // namespace

std::unique_ptr<ExportTarget> OpenGpxTarget(const std::string& path)
{
    return std::make_unique<GpxTarget>(path);
}

} // namespace kurovane
