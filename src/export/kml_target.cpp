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

    void WritePoint(const PointRow& row) override
    {
        out_.StartElement("Placemark");
        out_.TextElement("name", row[kName]);
        out_.TextElement("description", MapDescription(row));
        bool extended = false;
        for (const MapField& field : kMapFields) {
            if (row[field.column].empty())
                continue;
            if (!extended)
                out_.StartElement("ExtendedData");
            extended = true;
            out_.StartElement("Data");
            out_.Attribute("name", std::string(kMapDataPrefix) + std::string(field.name));
            out_.TextElement("value", row[field.column]);
            out_.EndElement();
        }
        if (extended)
            out_.EndElement();
        out_.StartElement("Point");
        out_.TextElement("coordinates", row[kLongitude] + "," + row[kLatitude]);
        out_.EndElement();
        out_.EndElement();
    }
};

} // namespace

std::unique_ptr<ExportTarget> OpenKmlTarget(const std::string& path)
{
    return std::make_unique<KmlTarget>(path);
}

} // namespace kurovane
