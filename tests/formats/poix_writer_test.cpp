// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/poix/poix_writer.h"
#include "formats/sheet_points.h"

#include "model/notation.h"
#include "model/point_row.h"
#include "io/errors.h"
#include "io/sjis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace kurovane {
namespace {

const NaviModelInfo* const kInternaviA = FindModel("インターナビA");
const NaviModelInfo* const kInternaviB = FindModel("インターナビB");
const NaviModelInfo* const kInternaviC = FindModel("インターナビC");
const NaviModelInfo* const kAlpine = FindModel("アルパイン");
const NaviModelInfo* const kWgs84 = FindModel("ＷＧＳ８４");
const std::string kReading = Utf8ToSjis("おーびすせっきん");

// A normalised row of a sheet, in the Tokyo Datum unless said, read as a sheet's.
Point SampleRow(Datum datum = Datum::Tokyo, const std::string& longitude = "139.45.12.3",
                const std::string& latitude = "35.39.29.1")
{
    PointRow row{longitude, latitude, Utf8ToSjis("東京タワー①㈱"), "1F", "3", "500", "90",
                 Utf8ToSjis("港区～－ & <1>"), Utf8ToSjis("メモA"), Utf8ToSjis("メモB")};
    Point point;
    point.datum = datum;
    TakeSheetPoint(row, point);
    return point;
}

// The point's text in a sheet column.
std::string& Text(Point& point, size_t column)
{
    return point.*kPointSheetTexts[column];
}

std::string Golden(const std::string& name)
{
    std::ifstream in(std::string(KUROVANE_TEST_DATA) + "/poix/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(PoixWriter, EachModelGivesItsGoldenDocument)
{
    const std::pair<const NaviModelInfo*, const char*> cases[] = {
        {kInternaviA, "internavi_a.poix"}, {kInternaviB, "internavi_b.poix"}, {kInternaviC, "internavi_c.poix"},
        {kAlpine, "alpine.poix"},          {kWgs84, "wgs84.poix"},            {nullptr, "no_model.poix"},
    };
    for (const auto& [model, golden] : cases) {
        Point row = SampleRow();
        const std::string expected = Golden(golden);
        ASSERT_FALSE(expected.empty()) << golden;
        EXPECT_EQ(BuildPoixDocument(row, model, kReading), expected) << golden;
    }
}

TEST(PoixWriter, WithoutDirectionTheDirectionElementsAreLeftOut)
{
    for (const NaviModelInfo* model : {kInternaviA, kInternaviB, kInternaviC, kAlpine}) {
        Point row = SampleRow();
        Text(row, kDirection).clear();
        const std::string document = BuildPoixDocument(row, model, kReading);
        EXPECT_FALSE(Contains(document, "direction")) << model->name;
        EXPECT_FALSE(Contains(document, "dcenter"));
        EXPECT_FALSE(Contains(document, "<angle>"));
        EXPECT_TRUE(Contains(document, "<outmost>500</outmost>") || Contains(document, "<distance>500</distance>"));
    }
}

TEST(PoixWriter, AlpineWritesTheStartOfTheSixtyDegreeSector)
{
    for (const auto& [direction, start] : {std::pair{"0", "330"}, {"30", "0"}, {"359", "329"}, {"90", "60"}}) {
        Point row = SampleRow();
        Text(row, kDirection) = direction;
        EXPECT_TRUE(Contains(BuildPoixDocument(row, kAlpine, kReading),
                             std::string("<direction>") + start + "</direction>\n\t\t\t\t<angle>60</angle>"))
            << direction;
    }
}

TEST(PoixWriter, EmptyTextsLeaveTheirElementsPresent)
{
    Point row = SampleRow();
    Text(row, kName).clear();
    Text(row, kPosition).clear();
    Text(row, kMemo1).clear();
    Text(row, kMemo2).clear();
    const std::string a = BuildPoixDocument(row, kInternaviA, kReading);
    EXPECT_TRUE(Contains(a, "<nb/>") && Contains(a, "<address-text/>") && Contains(a, "<comment/>"));
    row = SampleRow();
    Text(row, kMemo2).clear(); // the memo choice "メモ１"
    EXPECT_TRUE(Contains(BuildPoixDocument(row, kWgs84, kReading), "<note>" + Utf8ToSjis("メモA") + "</note>"));
}

TEST(PoixWriter, CoordinatesAreShiftedWhenTheSheetDatumIsNotTheModels)
{
    // A WGS84 sheet for a Tokyo-datum unit: shifted, then written as POIX DMS text.
    Point row = SampleRow(Datum::Wgs84, "139.750199", "35.661323");
    std::string document = BuildPoixDocument(row, kInternaviA, kReading);
    EXPECT_TRUE(Contains(document, "<lat>" + PoixDms(35.658084) + "</lat>"));
    EXPECT_TRUE(Contains(document, "<lon>" + PoixDms(139.753416) + "</lon>"));

    // A WGS84 sheet for the world-datum model: decimal degrees as they stand.
    row = SampleRow(Datum::Wgs84);
    document = BuildPoixDocument(row, kWgs84, kReading);
    EXPECT_TRUE(Contains(document, "<lat>35.658083</lat>"));
    EXPECT_TRUE(Contains(document, "<lon>139.753417</lon>"));

    // A Tokyo sheet for a Tokyo-datum unit: the sheet's DMS text, unshifted.
    row = SampleRow();
    EXPECT_TRUE(Contains(BuildPoixDocument(row, kAlpine, kReading), "<lat>35,39,29.1</lat>"));
}

TEST(PoixWriter, ANonNumberIsAConversionError)
{
    // The failure names the text that was no number.
    const struct {
        Point row;
        const NaviModelInfo* model;
    } cases[] = {
        {SampleRow(Datum::Tokyo, "139.45.12.3", "abc"), kInternaviA},
        {SampleRow(Datum::Tokyo, "1abc", "35.39.29.1"), kWgs84},
        {SampleRow(Datum::Wgs84, "139.7", ""), kInternaviB},
    };
    for (const auto& c : cases) {
        try {
            BuildPoixDocument(c.row, c.model, kReading);
            ADD_FAILURE() << c.row.longitudeText << " " << c.row.latitudeText;
        } catch (const ConvertError& error) {
            const std::string text = std::isnan(c.row.longitude) ? c.row.longitudeText : c.row.latitudeText;
            EXPECT_EQ(error.what(), "'" + text + "' is not a valid floating point value");
        }
    }
    Point row = SampleRow();
    Text(row, kDirection) = "abc";
    EXPECT_THROW(BuildPoixDocument(row, kAlpine, kReading), ConvertError);
}

} // namespace
} // namespace kurovane
