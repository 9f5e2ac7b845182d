#include "export/kml_target.h"

#include "export/map_fields.h"
#include "export/map_writer.h"

namespace kurovane {
namespace {

class KmlTarget : public ExportTarget {
public:
    explicit KmlTarget(const std::string& path) : out_(path) {}

    void Begin(bool worldDatum) override
    {
        rowsAreWgs84_ = worldDatum;
        Start();
    }

    void Write(PointRow& row, int32_t) override
    {
        RowToWgs84Degrees(row, rowsAreWgs84_);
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
        out_.Flush();
    }

    // A run without points still leaves a KML file that map programs open.
    void Close() override
    {
        if (!started_)
            Start();
        out_.EndDocument();
    }

private:
    void Start()
    {
        started_ = true;
        out_.StartDocument();
        out_.StartElement("kml");
        out_.Attribute("xmlns", "http://www.opengis.net/kml/2.2");
        out_.StartElement("Document");
    }

    MapWriter out_;
    bool rowsAreWgs84_ = false;
    bool started_ = false;
};

} // namespace

std::unique_ptr<ExportTarget> OpenKmlTarget(const std::string& path)
{
    return std::make_unique<KmlTarget>(path);
}

} // namespace kurovane
