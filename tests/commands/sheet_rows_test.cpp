// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/sheet_rows.h"

#include "io/sjis.h"

#include <gtest/gtest.h>

using namespace kurovane;

// Each row is made with the options given for it, and the header last seen decides the datum of
// the rows after it, whatever the model.
TEST(SheetRowConverter, TakesEachRowsOptionsAndTheDatumOfTheLastHeader)
{
    CreationChoices internavi{FindModel("インターナビA"), {10}, std::nullopt, 500, MemoChoice::Memo1, Utf8ToSjis("rt")};
    CreationChoices world = internavi;
    world.model = FindModel("ＷＧＳ８４");
    CreationChoices otherMark = internavi;
    otherMark.mark = {20};

    const std::vector<std::string> wgs84Point = {"139.750199", "35.661323", "n"};
    const std::vector<std::string> tokyoPoint = {"139.45.12.3", "35.39.29.1", "n"};
    const struct {
        std::vector<std::string> fields;
        const CreationChoices& choices;
        std::vector<std::string> parts; // empty: no document
    } rows[] = {
        {{"Wlon", "Wlat"}, world, {}},
        {wgs84Point, world, {"<lat>35.661323</lat>", "<lon>139.750199</lon>"}},
        {wgs84Point, internavi, {"<lat>35,39,29.102</lat>", "id=\"0x0A\""}},
        {wgs84Point, otherMark, {"<lat>35,39,29.102</lat>", "id=\"0x14\""}},
        {{"Jlon", "Jlat"}, internavi, {}},
        {{"name", "35"}, internavi, {}},
        {tokyoPoint, internavi, {"<lat>35,39,29.1</lat>"}},
        {tokyoPoint, world, {"<lat>35.661323</lat>", "<lon>139.750199</lon>"}},
    };
    SheetRowConverter converter;
    int n = 0;
    for (const auto& r : rows) {
        SheetRow row{r.fields, {}, false};
        CreationLine line;
        const std::optional<std::string> document = converter.Convert(row, r.choices, line);
        ++n;
        ASSERT_EQ(document.has_value(), !r.parts.empty()) << "row " << n;
        for (const std::string& part : r.parts)
            EXPECT_NE(document->find(part), std::string::npos) << "row " << n << ": " << part << "\n" << *document;
    }
}

// Coordinates no navi unit has make no file, whatever the notation: a latitude past 90 (the
// columns swapped, most often) or a longitude past 180. A line that makes no file keeps its name,
// and a map file's point with unusable coordinates says why.
TEST(SheetRowConverter, CoordinatesBeyondTheGlobeMakeNoFile)
{
    const CreationChoices choices{FindModel("ＷＧＳ８４"), {0}, std::nullopt, 500, MemoChoice::Memo1, ""};
    const struct {
        std::vector<std::string> fields;
        UnusableCoordinates unusable;
        LineReason reason; // None: a document
    } rows[] = {
        {{"139.7", "90", "pole"}, UnusableCoordinates::None, LineReason::None},
        {{"180", "35.6", "dateline"}, UnusableCoordinates::None, LineReason::None},
        {{"35.681236", "139.767125", "swapped"}, UnusableCoordinates::None, LineReason::LatitudeOutOfRange},
        {{"139.7", "90.000001", "past the pole"}, UnusableCoordinates::None, LineReason::LatitudeOutOfRange},
        {{"139.7", "90.0.0.1", "past the pole in seconds"}, UnusableCoordinates::None, LineReason::LatitudeOutOfRange},
        {{"239.767125", "35.6", "typing error"}, UnusableCoordinates::None, LineReason::LongitudeOutOfRange},
        {{"x", "35.6", "no digit"}, UnusableCoordinates::None, LineReason::LongitudeNotDigit},
        {{"", "", "a map point"}, UnusableCoordinates::WestOrSouth, LineReason::PointWestOrSouth},
    };
    SheetRowConverter converter;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.fields[2]);
        SheetRow row{r.fields, {}, false, r.unusable};
        CreationLine line;
        const std::optional<std::string> document = converter.Convert(row, choices, line, true);
        EXPECT_EQ(document.has_value(), r.reason == LineReason::None);
        EXPECT_EQ(line.result, document ? LineResult::Created : LineResult::Skipped);
        if (!document) {
            EXPECT_EQ(line.reason, r.reason);
        }
        EXPECT_EQ(line.name, r.fields[2]);
    }
}
