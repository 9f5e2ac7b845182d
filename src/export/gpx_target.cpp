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
        out_.Attribute(("xmlns:" + std::string(kMapFieldPrefix)).c_str(), std::string(kMapFieldNamespace));
    }

    void WritePoint(const PointRow& row) override
    {
        out_.StartElement("wpt");
        out_.Attribute("lat", row[kLatitude]);
        out_.Attribute("lon", row[kLongitude]);
        out_.TextElement("name", row[kName]);
        out_.TextElement("desc", MapDescription(row));
        bool extensions = false;
        for (const MapField& field : kMapFields) {
            if (row[field.column].empty())
                continue;
            if (!extensions)
                out_.StartElement("extensions");
            extensions = true;
            out_.TextElement((std::string(kMapFieldPrefix) + ":" + std::string(field.name)).c_str(),
                             row[field.column]);
        }
        if (extensions)
            out_.EndElement();
        out_.EndElement();
    }
};

} // namespace

std::unique_ptr<ExportTarget> OpenGpxTarget(const std::string& path)
{
    return std::make_unique<GpxTarget>(path);
}

} // namespace kurovane
