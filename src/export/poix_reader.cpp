#include "export/poix_reader.h"

#include "text/ascii.h"

#include "coords/datum_shift.h"
#include "coords/notation.h"
#include "export/export_run.h"
#include "export/sheet_format.h"
#include "text/numbers.h"
#include "xml/xml_document.h"

#include <initializer_list>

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

// Writes the header when due, brings the coordinates into the sheet's datum and sets the map link.
void ApplyDatum(const std::string& datum, ExportRun& run)
{
    PointRow& row = run.row;
    if (datum == "tokyo") {
        const bool toWgs84 = run.worldDatum;
        run.WriteHeaderIfFirst(toWgs84);
        if (toWgs84)
            ShiftRowDatum(TokyoToWgs84, row);
        SetIfEmpty(row[kMapLink], MapLinkFormula(toWgs84, run.rowCounter));
    } else if (datum == "wgs84" || datum == "itrf") {
        run.WriteHeaderIfFirst(true);
        row[kLongitude] = DmsToDegrees(row[kLongitude]);
        row[kLatitude] = DmsToDegrees(row[kLatitude]);
        SetIfEmpty(row[kMapLink], MapLinkFormula(true, run.rowCounter));
    } else {
        // An unknown datum: the coordinates stay as written and no map can be linked.
        run.WriteHeaderIfFirst(false);
    }
}

void ReadPoixDocument(XmlDocument& document, ExportRun& run)
{
    const XmlElement root = document.DocumentElement();
    PointRow& row = run.row;
    ResetRow(row);

    const XmlElement pos = Path(root, {"poi", "point", "pos"});
    SetIfEmpty(row[kLongitude], PoixToSheetCoord(pos.Find("lon").Text()));
    SetIfEmpty(row[kLatitude], PoixToSheetCoord(pos.Find("lat").Text()));
    ApplyDatum(AsciiLower(Path(root, {"format", "datum"}).Text()), run);

    SetIfEmpty(row[kName], Path(root, {"poi", "name", "nb"}).Text());
    SetIfEmpty(row[kMemo1], Path(root, {"poi", "note"}).Text());
    SetIfEmpty(row[kPosition], Path(root, {"address", "address-text"}).Text());

    const XmlElement icon = Path(root, {"linkfile", "icon"});
    SetNumberIfEmpty(row[kMark], icon.Attribute("id"), 0, 256);
    SetIfEmpty(row[kMemo1], icon.Find("comment").Text());
    const XmlElement media = Path(root, {"linkfile", "optional-media"});
    SetNumberIfEmpty(row[kSound], media.Attribute("id"), 0, 256);
    // Internavi A names its conditions "active-", the other models "activate-".
    for (const std::string prefix : {"active-", "activate-"}) {
        const XmlElement condition = media.Find(prefix + "condition");
        SetNumberIfEmpty(row[kDistance], Path(condition, {prefix + "radius", "outmost"}).Text(), 0, 10000);
        SetNumberIfEmpty(row[kDirection], Path(condition, {prefix + "direction", "dcenter"}).Text(), 0, 360);
    }

    const XmlElement announce = Path(root, {"expansion-a", "action", "announce"});
    SetNumberIfEmpty(row[kSound], announce.Find("id").Text(), 0, 256);
    SetNumberIfEmpty(row[kDistance], announce.Find("distance").Text(), 0, 10000);
    // Alpine stores the start of the announcement sector; the sheet holds its centre.
    const int32_t angle = WholeNumberOr(announce.Find("angle").Text(), 0);
    SetNumberIfEmpty(row[kDirection], announce.Find("direction").Text(), angle / 2, 360);
    const XmlElement attribute = Path(root, {"expansion-a", "attribute"});
    SetNumberIfEmpty(row[kMark], attribute.Find("iconid").Text(), 0, 256);
    SetIfEmpty(row[kPosition], Path(attribute, {"address", "name", "nb"}).Text());
    SetIfEmpty(row[kMemo1], attribute.Find("memo").Text());

    run.WriteRow();
}

} // namespace

void ReadPoixFile(const std::string& path, ExportRun& run)
{
    XmlDocument document;
    document.LoadFromFile(path);
    ReadPoixDocument(document, run);
}

void ReadPoixBytes(std::string_view bytes, ExportRun& run)
{
    XmlDocument document;
    document.LoadFromText(bytes);
    ReadPoixDocument(document, run);
}

} // namespace kurovane
