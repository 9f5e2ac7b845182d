// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/poix/poix_writer.h"

#include "model/datum_shift.h"
#include "model/notation.h"
#include "io/errors.h"
#include "io/numbers.h"
#include "io/sjis.h"
#include "io/xml_document.h"

#include <cmath>
#include <memory>

namespace kurovane {
namespace {

// Fills a copy of one parsed skeleton with a point's texts, in whichever of three element layouts
// the model's tree selects. BuildPoixDocument makes the copy and passes its root to one builder,
// and each builder writes the format, then the position, then the remaining fields. Every position
// comes from PoixPositionOf, which either shifts the numbers to the model's datum or writes them
// in their own. A ConvertError on the way leaves BuildPoixDocument without a result, so no
// half-filled document is returned.
constexpr std::string_view kSkeleton =
    "<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>"
    "<!DOCTYPE poix PUBLIC \"-//NAVI//POIX V2.0//EN\" \"poix.dtd\">"
    "<poix version=\"2.0\"></poix>";

// Parsed once per thread: copying a parsed document costs a fraction of parsing it again.
const XmlDocument& Skeleton()
{
    // Each thread builds its own instance on its first call and keeps it until the thread ends, so
    // the returned reference must not outlive the thread.
    thread_local const std::unique_ptr<XmlDocument> skeleton = [] {
        auto document = std::make_unique<XmlDocument>();
        document->LoadFromText(kSkeleton);
        return document;
    }();
    return *skeleton;
}

// The two memos are joined with nothing between them.
std::string MemoText(const Point& point)
{
    return point.memo1 + point.memo2;
}

void WritePosition(XmlElement root, const PoixPosition& position)
{
    XmlElement pos = root.Child("poi").Child("point").Child("pos");
    pos.Child("lat").SetText(position.latitude);
    pos.Child("lon").SetText(position.longitude);
}

// A coordinate's number; for one whose text was no number, the failure reading it gave.
double Number(Axis axis, double value, const std::string& text)
{
    // NaN marks a coordinate whose text did not parse. The throw runs inside ConvertCoordinate so
    // that the error carries the axis.
    if (std::isnan(value))
        ConvertCoordinate(axis, [&] { ThrowNotAFloat(text); });
    return value;
}

// A coordinate in its own datum: a sheet's degree/minute/second text copied as it stands where the
// file takes that notation.
std::string UnshiftedText(Axis axis, double value, const std::string& text, const std::string& dms, bool world)
{
    // Degrees always come from the number, so a NaN fails here even when dms has text.
    if (world)
        return FormatDegrees(Number(axis, value, text));
    // Number runs only when dms is empty; a copied text is not checked against its value.
    return dms.empty() ? PoixDms(Number(axis, value, text)) : dms;
}

void WriteFormat(XmlElement root, const char* datum, const char* unit, const char* author)
{
    XmlElement format = root.Child("format");
    format.Child("datum").SetText(datum);
    format.Child("unit").SetText(unit);
    format.Child("author").SetText(author);
}

// The variants differ in the sound id, the condition names and where the memo goes (see PoixShape).
void BuildInternavi(XmlElement root, const Point& point, const NaviModelInfo& model, const std::string& readingText)
{
    const PoixShape& shape = model.poix;
    WriteFormat(root, "tokyo", "dms", "InterNavi");
    WritePosition(root, PoixPositionOf(point, model));
    XmlElement poi = root.Child("poi");
    poi.Child("name").Child("nb").SetText(point.name);
    // With memoInNote the memo goes to the note and the reading is not written at all; otherwise
    // the reading takes "rt" and the memo goes to the icon's comment further down.
    if (shape.memoInNote)
        poi.Child("note").SetText(MemoText(point));
    else
        poi.Child("name").Child("rt").SetText(readingText);
    root.Child("address").Child("address-text").SetText(point.position);

    XmlElement linkfile = root.Child("linkfile");
    XmlElement icon = linkfile.Child("icon");
    icon.SetAttribute("format", "HONDA_ICON");
    // The prefix is put before the digits as text, with no conversion to hexadecimal: a mark of
    // "12" becomes "0x12".
    icon.SetAttribute("id", "0x" + point.mark);
    if (!shape.memoInNote)
        icon.Child("comment").SetText(MemoText(point));

    XmlElement media = linkfile.Child("optional-media");
    media.SetAttribute("format", "HONDA_SOUND");
    media.SetAttribute("id", std::string(shape.soundIdPrefix) + point.sound);
    // One prefix names three elements: "active-" gives active-condition, active-radius and
    // active-direction.
    const std::string prefix(shape.conditionPrefix);
    XmlElement condition = media.Child(prefix + "condition");
    condition.Child(prefix + "radius").Child("outmost").SetText(point.distance);
    // An empty direction leaves its element out, whereas the distance is written even when empty.
    if (!point.direction.empty())
        condition.Child(prefix + "direction").Child("dcenter").SetText(point.direction);
}

// The start of the 60-degree announcement sector centred on the point's direction.
std::string AlpineDirection(const std::string& direction)
{
    const std::optional<int32_t> value = ParseWholeNumber(direction);
    if (!value)
        throw ConvertError("'" + direction + "' is not a valid integer value");
    // Adding 330 turns back by 30, half the sector, without going negative for directions from 0
    // up: 90 gives 420 % 360 = 60, and 0 gives 330. The sum is made in 64 bits because a large
    // int32_t plus 330 would overflow.
    return DecimalText((static_cast<int64_t>(*value) + 330) % 360);
}

void BuildAlpine(XmlElement root, const Point& point, const NaviModelInfo& model, const std::string& readingText)
{
    WriteFormat(root, "tokyo", "dms", "AlpineNavi");
    WritePosition(root, PoixPositionOf(point, model));
    XmlElement name = root.Child("poi").Child("name");
    name.SetAttribute("style", "formal");
    name.Child("nb").SetText(point.name);
    name.Child("rt").SetText(readingText);

    XmlElement expansion = root.Child("expansion-a");
    XmlElement attribute = expansion.Child("attribute");
    XmlElement addressName = attribute.Child("address").Child("name");
    addressName.SetAttribute("style", "formal");
    addressName.Child("nb").SetText(point.position);
    // The zeros are fixed text, not padding to a width: "12" becomes "0x0012" and "5" becomes
    // "0x005".
    attribute.Child("iconid").SetText("0x00" + point.mark);
    XmlElement memo = attribute.Child("memo");
    memo.SetAttribute("xml:lang", "ja");
    memo.SetText(MemoText(point));

    XmlElement announce = expansion.Child("action").Child("announce");
    announce.Child("active").SetText("1");
    announce.Child("distance").SetText(point.distance);
    announce.Child("rel-distance").SetText("1500");
    // Direction and angle are written together or not at all, and an empty direction never reaches
    // AlpineDirection.
    if (!point.direction.empty()) {
        announce.Child("direction").SetText(AlpineDirection(point.direction));
        // Must stay twice the 30 degrees AlpineDirection takes off: the POIX reader adds half this
        // angle to get the centre back, 60 + 30 = 90.
        announce.Child("angle").SetText("60");
    }
    announce.Child("id").SetText("0x000" + point.sound);
}

// Only the position, name and memo are written; the point's mark, sound, distance, direction and
// address are dropped, and so is the reading.
void BuildWorldDatum(XmlElement root, const Point& point, const NaviModelInfo& model)
{
    WriteFormat(root, "wgs84", "degree", "WGS84Navi");
    WritePosition(root, PoixPositionOf(point, model));
    XmlElement poi = root.Child("poi");
    poi.Child("note").SetText(MemoText(point));
    poi.Child("name").Child("nb").SetText(point.name);
}

} // namespace

PoixPosition PoixPositionOf(const Point& point, const NaviModelInfo& model)
{
    // A unit takes its own datum: a point in the other one is shifted to it.
    const bool world = model.datum == Datum::Wgs84;
    PoixPosition position;
    // Only the opposite known datum causes a shift. A point whose datum is Unknown is written
    // unshifted, as if it were already in the model's.
    if (point.datum == (world ? Datum::Tokyo : Datum::Wgs84)) {
        // Both numbers are checked before the shift, which needs the pair. When both are bad, the
        // longitude is the one reported here, but the latitude on the unshifted path.
        double longitude = Number(Axis::Longitude, point.longitude, point.longitudeText);
        double latitude = Number(Axis::Latitude, point.latitude, point.latitudeText);
        ShiftToDegrees(longitude, latitude, world ? TokyoToWgs84 : Wgs84ToTokyo);
        // The point's own DMS texts are not used here, since they describe the place before the
        // shift.
        position.latitude = world ? FormatDegrees(latitude) : PoixDms(latitude);
        position.longitude = world ? FormatDegrees(longitude) : PoixDms(longitude);
        return position;
    }
    // The file's order: the latitude first.
    position.latitude = UnshiftedText(Axis::Latitude, point.latitude, point.latitudeText, point.latitudeDms, world);
    position.longitude = UnshiftedText(Axis::Longitude, point.longitude, point.longitudeText, point.longitudeDms, world);
    return position;
}

std::string BuildPoixDocument(const Point& point, const NaviModelInfo* model, const std::string& readingText)
{
    XmlDocument document;
    // The builders change this copy, so the thread's skeleton stays empty for the next document.
    document.CopyFrom(Skeleton());
    if (!model)
        return document.SaveToText();
    XmlElement root = document.DocumentElement();

    switch (model->poix.tree) {
    case PoixTree::Internavi:
        BuildInternavi(root, point, *model, readingText);
        break;
    case PoixTree::Alpine:
        BuildAlpine(root, point, *model, readingText);
        break;
    case PoixTree::WorldDatum:
        BuildWorldDatum(root, point, *model);
        break;
    }
    return document.SaveToText();
}

} // namespace kurovane
