// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/sheet_rows.h"

#include "io/sjis.h"

#include <gtest/gtest.h>

using namespace kurovane;

// Each row is made with the options given for it, and the header last seen decides the datum of
// the rows after it, whatever the model.
TEST(SheetRowConverter, TakesEachRowsOptionsAndTheDatumOfTheLastHeader)
{
    CreationChoices internavi{Utf8ToSjis("インターナビA"), "10", "", "500m", 0, Utf8ToSjis("rt")};
    CreationChoices world = internavi;
    world.naviType = Utf8ToSjis("ＷＧＳ８４");
    CreationChoices otherMark = internavi;
    otherMark.markText = "20";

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
