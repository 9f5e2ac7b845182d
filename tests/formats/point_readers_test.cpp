// SPDX-License-Identifier: GPL-3.0-or-later
// What the navi and POIX readers hand a run: points in their own datum, their coordinates as the
// sheet's texts and as the values those texts read back as, and where each came from.
#include "model/notation.h"
#include "model/sheet_format.h"
#include "formats/export_run.h"
#include "formats/navi/navi_reader.h"
#include "formats/poix/poix_reader.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kurovane {
namespace {

// A target that keeps what it is given.
class KeptPoints : public ExportTarget {
public:
    void Begin(bool worldDatum) override { header = worldDatum; }
    void Write(const Point& point, int32_t line, bool) override
    {
        points.push_back(point);
        lines.push_back(line);
    }
    void Close() override {}

    // Empty until Begin is called, so comparing it with true also proves that the header was
    // begun.
    std::optional<bool> header;
    std::vector<Point> points;
    std::vector<int32_t> lines;
};

std::string NaviRecord(const std::string& longitude, const std::string& name)
{
    // Twenty tab-separated fields, each led by #, with the longitude in field 3, the latitude in
    // field 4 and the name in field 12. The digits run together: 13945123 stands for 139.45.12.3.
    std::string record = "#P\t#1\t#2\t#" + longitude + "\t#3539291";
    for (int field = 5; field < 20; ++field)
        record += field == 12 ? "\t#" + name : "\t#";
    return record + "\r\n";
}

TEST(PointReaders, NaviRecordsAreTokyoPointsWithTheirLines)
{
    KeptPoints target;
    ExportRun run(target, true);
    ReadNaviBytes("title\r\n" + NaviRecord("13945123", "a") + "\r\n" + NaviRecord("13945124", "b"), run);
    EXPECT_EQ(target.header, true);
    ASSERT_EQ(target.points.size(), 2u);
    EXPECT_EQ(target.lines, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(run.Written(), 2);
    const int64_t lines[] = {2, 4};
    for (size_t i = 0; i < 2; ++i) {
        const Point& point = target.points[i];
        EXPECT_EQ(point.datum, Datum::Tokyo);
        // The run was asked for a world header, yet the point reaches the target unshifted, still
        // as its Tokyo position.
        const SheetCoordinates sheet = SheetCoordinatesOf(point, false);
        EXPECT_EQ(sheet.longitude, i == 0 ? "139.45.12.3" : "139.45.12.4");
        EXPECT_EQ(sheet.latitude, "35.39.29.1");
        // Exact equality holds only if the value is read back from the text the sheet shows.
        EXPECT_EQ(point.longitude, DmsValue(sheet.longitude));
        EXPECT_EQ(point.latitude, DmsValue(sheet.latitude));
        EXPECT_EQ(point.origin.line, lines[i]);
        EXPECT_EQ(*point.origin.file, "navi file");
    }
}

TEST(PointReaders, PoixPointsTakeTheirFilesDatum)
{
    TempDir dir;
    const auto poix = [&](const std::string& datum, const std::string& lat) {
        return dir.Write(datum + ".poix", "<poix><format><datum>" + datum + "</datum></format><poi><point><pos><lat>" +
                                              lat + "</lat><lon>139,45,12.3</lon></pos></point></poi></poix>");
    };
    KeptPoints target;
    ExportRun run(target, false);
    const std::string wgs84 = poix("WGS84", "35,39,29.1");
    for (const std::string& path : {wgs84, poix("tokyo", ""), poix("other", "35.5")})
        ReadPoixFile(path, run);
    // The run itself was set up with false, so the true must come from the WGS84 file.
    EXPECT_EQ(target.header, true) << "chosen by the first file";
    ASSERT_EQ(target.points.size(), 3u);
    const Point& world = target.points[0];
    EXPECT_EQ(world.datum, Datum::Wgs84);
    EXPECT_EQ(world.longitudeText, "139.753417");
    // 139,45,12.3 is 139.7534166... degrees; the value has to equal the text rounded to six
    // places, not that longer fraction.
    EXPECT_EQ(world.longitude, 139.753417);
    EXPECT_EQ(*world.origin.file, wgs84);
    const Point& tokyo = target.points[1];
    EXPECT_EQ(tokyo.datum, Datum::Tokyo);
    EXPECT_EQ(tokyo.longitude, DmsValue("139.45.12.300"));
    EXPECT_TRUE(std::isnan(tokyo.latitude)) << "an empty text is no number";
    const Point& other = target.points[2];
    EXPECT_EQ(other.datum, Datum::Unknown);
    EXPECT_EQ(other.latitudeText, "35.500000");
    // The same longitude gives a value in the other two files, but under an unknown datum it is no
    // number.
    EXPECT_TRUE(std::isnan(other.longitude));
}

} // namespace
} // namespace kurovane
