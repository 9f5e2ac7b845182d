/*
 * Writes point rows as placemarks of a KML 2.2 document. OpenDocument starts kml and Document and
 * leaves both open, so that the placemarks land inside them. WritePoint then builds one complete
 * Placemark per row, with the remaining map fields as named Data values ahead of the position.
 */
#include "export/kml_target.h"

#include "export/map_fields.h"
#include "export/map_writer.h"

namespace kurovane {
namespace {

class KmlTarget : public MapTarget {
public:
    using MapTarget::MapTarget;

private:
    void OpenDocument() override
    {
        out_.StartElement("kml");
        out_.Attribute("xmlns", "http://www.opengis.net/kml/2.2");
        out_.StartElement("Document");
    }

    void WritePoint(const PointRow& row, PointMarkup& point) override
    {
        point.StartElement("Placemark");
        point.TextElement("name", row[kName]);
        point.TextElement("description", MapDescription(row));
        bool extended = false;
        for (size_t i = 0; i < kMapFields.size(); ++i) {
            if (row[kMapFields[i].column].empty())
                continue;
            // Opened at the first field that has a value, so a row with none gets no empty
            // ExtendedData element.
            if (!extended)
                point.StartElement("ExtendedData");
            extended = true;
            point.StartElement("Data");
            point.Attribute("name", dataNames_[i]);
            point.TextElement("value", row[kMapFields[i].column]);
            point.EndElement();
        }
        if (extended)
            point.EndElement();
        point.StartElement("Point");
        // KML wants longitude first, the reverse of the usual spoken order; swapped, the points
        // would land elsewhere.
        point.TextElement("coordinates", row[kLongitude] + "," + row[kLatitude]);
        point.EndElement();
        point.EndElement();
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
