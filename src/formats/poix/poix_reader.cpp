// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/poix/poix_reader.h"

#include "model/notation.h"
#include "formats/export_run.h"
#include "io/ascii.h"
#include "io/errors.h"
#include "io/numbers.h"
#include "io/xml_document.h"

#include <initializer_list>
#include <limits>

namespace kurovane {
namespace {

// The element at a path below `from`; one that is missing reads as empty.
XmlElement Path(XmlElement from, std::initializer_list<std::string_view> steps)
{
    for (std::string_view step : steps)
        from = from.Find(step);
    return from;
}

void SetIfEmpty(std::string& field, const std::string& text)
{
    if (field.empty())
        field = text;
}

// The remainder takes the sign of number + offset: -30 mod 360 stays -30.
void SetNumberIfEmpty(std::string& field, const std::string& text, int32_t offset, int32_t modulus)
{
    if (!field.empty())
        return;
    if (const std::optional<int32_t> number = ParseWholeNumber(text))
        field = DecimalText((static_cast<int64_t>(*number) + offset) % modulus);
}

Datum PoixDatum(const std::string& datum)
{
    if (datum == "tokyo")
        return Datum::Tokyo;
    if (datum == "wgs84" || datum == "itrf")
        return Datum::Wgs84;
    return Datum::Unknown;
}

// The value a Tokyo coordinate's sheet text reads back as. A text that is no number fails only
// where the point has to be shifted.
double ValueOrNaN(std::string_view sheetText)
{
    try {
        return DmsValue(sheetText);
    } catch (const ConvertError&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

// A WGS84 coordinate goes to the sheet as decimal degrees whatever its notation; a ConvertError
// when it is no number.
void ToDegrees(std::string& text, double& value, Axis axis)
{
    const double read = ConvertCoordinate(axis, [&] { return DmsValue(text); });
    text = FormatDegrees(read);
    value = RoundedDegrees(read);
}

// The datum decides the header when the point is the run's first, and how the coordinates are
// read: Tokyo and WGS84 as numbers, another datum's as written and no more.
void ReadCoordinates(Point& point, ExportRun& run)
{
    run.WriteHeaderIfFirst(point.datum);
    switch (point.datum) {
    case Datum::Tokyo:
        point.longitude = ValueOrNaN(point.longitudeText);
        point.latitude = ValueOrNaN(point.latitudeText);
        break;
    case Datum::Wgs84:
        ToDegrees(point.longitudeText, point.longitude, Axis::Longitude);
        ToDegrees(point.latitudeText, point.latitude, Axis::Latitude);
        break;
    case Datum::Unknown:
        point.longitude = point.latitude = std::numeric_limits<double>::quiet_NaN();
        break;
    }
}

void ReadPoixDocument(XmlDocument& document, const std::string& name, ExportRun& run)
{
    const XmlElement root = document.DocumentElement();
    Point point;
    point.origin.file = std::make_shared<const std::string>(name);

    const XmlElement pos = Path(root, {"poi", "point", "pos"});
    point.longitudeText = ConvertCoordinate(Axis::Longitude, [&] { return PoixToSheetCoord(pos.Find("lon").Text()); });
    point.latitudeText = ConvertCoordinate(Axis::Latitude, [&] { return PoixToSheetCoord(pos.Find("lat").Text()); });
    point.datum = PoixDatum(AsciiLower(Path(root, {"format", "datum"}).Text()));
    // A document without a position still makes a sheet's line; a map file goes on to the next.
    if ((point.longitudeText.empty() || point.latitudeText.empty()) && !run.TakesPointsWithoutPlace())
        return;
    ReadCoordinates(point, run);

    SetIfEmpty(point.name, Path(root, {"poi", "name", "nb"}).Text());
    SetIfEmpty(point.memo1, Path(root, {"poi", "note"}).Text());
    SetIfEmpty(point.position, Path(root, {"address", "address-text"}).Text());

    const XmlElement icon = Path(root, {"linkfile", "icon"});
    SetNumberIfEmpty(point.mark, icon.Attribute("id"), 0, 256);
    SetIfEmpty(point.memo1, icon.Find("comment").Text());
    const XmlElement media = Path(root, {"linkfile", "optional-media"});
    SetNumberIfEmpty(point.sound, media.Attribute("id"), 0, 256);
    // Internavi A names its conditions "active-", the other models "activate-".
    for (const std::string prefix : {"active-", "activate-"}) {
        const XmlElement condition = media.Find(prefix + "condition");
        SetNumberIfEmpty(point.distance, Path(condition, {prefix + "radius", "outmost"}).Text(), 0, 10000);
        SetNumberIfEmpty(point.direction, Path(condition, {prefix + "direction", "dcenter"}).Text(), 0, 360);
    }

    const XmlElement announce = Path(root, {"expansion-a", "action", "announce"});
    SetNumberIfEmpty(point.sound, announce.Find("id").Text(), 0, 256);
    SetNumberIfEmpty(point.distance, announce.Find("distance").Text(), 0, 10000);
    // Alpine stores the start of the announcement sector; the sheet holds its centre.
    const int32_t angle = WholeNumberOr(announce.Find("angle").Text(), 0);
    SetNumberIfEmpty(point.direction, announce.Find("direction").Text(), angle / 2, 360);
    const XmlElement attribute = Path(root, {"expansion-a", "attribute"});
    SetNumberIfEmpty(point.mark, attribute.Find("iconid").Text(), 0, 256);
    SetIfEmpty(point.position, Path(attribute, {"address", "name", "nb"}).Text());
    SetIfEmpty(point.memo1, attribute.Find("memo").Text());

    run.Write(point);
}

} // namespace

void ReadPoixFile(const std::string& path, ExportRun& run)
{
    XmlDocument document;
    document.LoadFromFile(path);
    ReadPoixDocument(document, path, run);
}

void ReadPoixBytes(std::string_view bytes, ExportRun& run)
{
    XmlDocument document;
    document.LoadFromText(bytes);
    ReadPoixDocument(document, "POIX document", run);
}

} // namespace kurovane
