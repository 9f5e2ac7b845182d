// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/map_points.h"

#include "model/notation.h"
#include "io/errors.h"
#include "io/numbers.h"
#include "io/sjis.h"

#include <cmath>
#include <optional>

namespace kurovane {
namespace {

// Points go to the reader in batches of this many, or fewer of about this many bytes.
constexpr size_t kBatchPoints = 512;
constexpr size_t kBatchBytes = size_t{256} << 10;

bool IsPlainDecimal(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i == 0)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != '.' || i + 1 == text.size())
        return false;
    for (++i; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// The value of plain decimal degrees. Up to 15 digits make an exact whole number, and over an exact
// power of ten one correctly rounded division gives the value ParseFloat would, at a fraction of
// its cost (every point has two); longer texts go to ParseFloat.
double PlainDecimalValue(std::string_view text)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    uint64_t digits = 0;
    size_t decimals = 0, count = 0;
    bool fraction = false;
    for (const char c : text) {
        if (c == '.') {
            fraction = true;
            continue;
        }
        if (++count > 15)
            return ParseFloat(text).value_or(0);
        digits = digits * 10 + static_cast<uint64_t>(c - '0');
        decimals += fraction ? 1 : 0;
    }
    return static_cast<double>(digits) / kPowersOfTen[decimals];
}

// A coordinate's value and the sheet's text for it: as written when it is plain decimal degrees,
// else the value with six decimals. Nothing, and why, for a text that is missing, no number, out of
// range, or west or south: creation takes only rows whose coordinates begin with a digit.
std::optional<double> MapCoordinate(std::string_view text, int limit, std::string& sheet,
                                      LineReason& unusable)
{
    // The common case, plain degrees, needs no general number reading: its text is the sheet's.
    if (IsPlainDecimal(text)) {
        const double value = PlainDecimalValue(text);
        if (value > limit) {
            unusable = LineReason::PointOutOfRange;
            return std::nullopt;
        }
        sheet.assign(text);
        return value;
    }
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) {
        unusable = LineReason::PointNoCoordinates;
        return std::nullopt;
    }
    const std::optional<double> value = ParseFloat(text);
    if (!value || !std::isfinite(*value))
        unusable = LineReason::PointUnreadable;
    else if (*value < 0)
        unusable = LineReason::PointWestOrSouth;
    else if (*value > limit)
        unusable = LineReason::PointOutOfRange;
    else {
        const size_t end = text.find_last_not_of(" \t\r\n");
        const std::string_view trimmed = text.substr(begin, end - begin + 1);
        if (IsPlainDecimal(trimmed))
            sheet.assign(trimmed);
        else
            sheet = FormatDegrees(*value);
        return value;
    }
    return std::nullopt;
}


// The points handed to the caller's thread while the file is parsed on a worker.
class MapLines : public PointLineSource {
public:
    explicit MapLines(std::unique_ptr<MapPoints> points)
        : points_(std::move(points)), queue_([this](const PointQueue::Push& push) { points_->Read(push); })
    {
    }

    bool Next(PointLine& line) override
    {
        while (next_ == batch_.points.size()) {
            next_ = 0;
            if (!queue_.Take(batch_))
                return false;
        }
        line.reason = batch_.unusable[next_];
        line.kind = line.reason == LineReason::None ? LineResult::Created : LineResult::Skipped;
        line.point = std::move(batch_.points[next_++]);
        return true;
    }
    Datum FirstDatum() const override { return Datum::Wgs84; }

private:
    std::unique_ptr<MapPoints> points_;
    PointBatch batch_;
    size_t next_ = 0;
    PointQueue queue_; // last: its worker parses with points_
};

} // namespace

void MapPoint::Clear()
{
    longitude.clear();
    latitude.clear();
    name.clear();
    description.clear();
    for (std::string& field : fields)
        field.clear();
    hasFields = false;
    line = 0;
}

MapPoints::MapPoints(const std::string& path) : file_(std::make_shared<const std::string>(path)) {}

void MapPoints::Read(const PointQueue::Push& push)
{
    push_ = &push;
    try {
        while (!readerGone_ && Feed()) {
        }
        if (!readerGone_)
            Finish();
    } catch (...) {
        Flush(); // the points before the damage come first
        throw;
    }
    Flush();
}

void MapPoints::AddPoint(const MapPoint& point)
{
    AddPoint(PointTexts(point), point.longitude, point.latitude, point.line);
}

Point MapPoints::PointTexts(const MapPoint& mapPoint)
{
    Point point;
    const auto sjis = [&point](std::string_view utf8, std::string& to) {
        bool lost = false;
        to = Utf8ToSjis(utf8, lost);
        point.replaced = point.replaced || lost;
    };
    sjis(mapPoint.name, point.name);
    if (mapPoint.hasFields) {
        for (size_t i = 0; i < kMapFields.size(); ++i)
            sjis(mapPoint.fields[i], point.*kMapFields[i].text);
    } else {
        sjis(mapPoint.description, point.memo1);
    }
    return point;
}

void MapPoints::AddPoint(const Point& texts, std::string_view longitudeText, std::string_view latitudeText,
                         int64_t line)
{
    std::string longitudeSheet, latitudeSheet;
    LineReason unusable = LineReason::None;
    const std::optional<double> longitude = MapCoordinate(longitudeText, 180, longitudeSheet, unusable);
    const std::optional<double> latitude =
        longitude ? MapCoordinate(latitudeText, 90, latitudeSheet, unusable) : std::nullopt;
    if (!latitude) {
        AddUnusablePoint(texts, unusable, line);
        return;
    }
    Point& point = Add(texts, LineReason::None, line);
    point.longitude = *longitude;
    point.latitude = *latitude;
    point.longitudeText = std::move(longitudeSheet);
    point.latitudeText = std::move(latitudeSheet);
    batchBytes_ += point.longitudeText.size() + point.latitudeText.size();
    FlushWhenFull();
}

void MapPoints::AddUnusablePoint(const Point& texts, LineReason why, int64_t line)
{
    Add(texts, why, line);
    FlushWhenFull();
}

void MapPoints::FlushWhenFull()
{
    if (batch_.points.size() >= kBatchPoints || batchBytes_ >= kBatchBytes)
        Flush();
}

Point& MapPoints::Add(const Point& texts, LineReason unusable, int64_t line)
{
    if (batch_.points.capacity() == 0) {
        batch_.points.reserve(kBatchPoints);
        batch_.unusable.reserve(kBatchPoints);
    }
    Point& point = batch_.points.emplace_back(texts);
    batch_.unusable.push_back(unusable);
    point.datum = Datum::Wgs84;
    point.origin = {file_, line};
    batchBytes_ += sizeof point + point.name.size() + point.memo1.size() + point.memo2.size() + point.position.size();
    return point;
}

void MapPoints::Flush()
{
    if (readerGone_ || batch_.points.empty())
        return;
    readerGone_ = !(*push_)(std::exchange(batch_, {}), std::exchange(batchBytes_, 0));
}

std::unique_ptr<PointLineSource> MapPointLines(std::unique_ptr<MapPoints> points)
{
    return std::make_unique<MapLines>(std::move(points));
}

} // namespace kurovane
