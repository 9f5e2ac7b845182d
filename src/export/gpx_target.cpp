/*
 * Writes point rows as waypoints of a GPX 1.1 document. OpenDocument starts the root element and
 * leaves it open, and WritePoint then builds one complete wpt per row in the markup it is handed.
 * Fields GPX has no element for go under extensions, in a namespace of their own.
 */
#include "export/gpx_target.h"

#include "export/map_fields.h"
#include "export/map_writer.h"
#include "kurovane_config.h"

namespace kurovane {
namespace {

class GpxTarget : public MapTarget {
public:
    using MapTarget::MapTarget;

private:
    void OpenDocument() override
    {
        out_.StartElement("gpx");
        out_.Attribute("version", "1.1");
        out_.Attribute("creator", "Kurovane " KUROVANE_VERSION_STRING);
        out_.Attribute("xmlns", "http://www.topografix.com/GPX/1/1");
        // Declares the prefix that the names in extensionNames_ carry; without it those elements
        // would have an unbound prefix.
        out_.Attribute(("xmlns:" + std::string(kMapFieldPrefix)).c_str(), std::string(kMapFieldNamespace));
    }

    void WritePoint(const PointRow& row, PointMarkup& point) override
    {
        point.StartElement("wpt");
        point.Attribute("lat", row[kLatitude]);
        point.Attribute("lon", row[kLongitude]);
        point.TextElement("name", row[kName]);
        point.TextElement("desc", MapDescription(row));
        bool extensions = false;
        for (size_t i = 0; i < kMapFields.size(); ++i) {
            if (row[kMapFields[i].column].empty())
                continue;
            // Opened at the first field that has a value, so a row with none gets no empty
            // extensions element.
            if (!extensions)
                point.StartElement("extensions");
            extensions = true;
            point.TextElement(extensionNames_[i], row[kMapFields[i].column]);
        }
        if (extensions)
            point.EndElement();
        point.EndElement();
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
