// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/sheet_rows.h"

#include "formats/sheet_points.h"
#include "io/sjis.h"

#include <gtest/gtest.h>

using namespace kurovane;

namespace {

// Rows handed out one at a time, as a sheet's reader hands them; `next` says which comes next.
class GivenRows : public SheetRowSource {
public:
    explicit GivenRows(const std::vector<std::string>* const* next) : next_(next) {}
    bool Next(SheetRow& row) override
    {
        if (*next_ == nullptr)
            return false;
        row.fields = **next_;
        row.origin.line = ++line_;
        return true;
    }

private:
    const std::vector<std::string>* const* next_;
    int64_t line_ = 0;
};

// Each row read under the sheet's rules as the lines before it leave them, then converted.
class Sheet {
public:
    Sheet() : points_(SheetPoints(std::make_unique<GivenRows>(&next_))) {}
    std::optional<std::string> Convert(const std::vector<std::string>& fields, const CreationChoices& choices,
                                       CreationLine& line, bool details = false)
    {
        next_ = &fields;
        PointLine read;
        EXPECT_TRUE(points_->Next(read));
        return converter_.Convert(read, choices, line, details);
    }

private:
    const std::vector<std::string>* next_ = nullptr;
    std::unique_ptr<PointLineSource> points_;
    SheetRowConverter converter_;
};

} // namespace

// Each row is made with the options given for it, and the header last seen decides the datum of
// the rows after it, whatever the model.
TEST(SheetRowConverter, TakesEachRowsOptionsAndTheDatumOfTheLastHeader)
{
    CreationChoices internavi{FindModel("インターナビA"), {10}, std::nullopt, 500, MemoChoice::Memo1, Utf8ToSjis("rt")};
    CreationChoices world = internavi;
    world.model = FindModel("ＷＧＳ８４");
    CreationChoices otherMark = internavi;
    otherMark.mark.number = 20;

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
    Sheet sheet;
    int n = 0;
    for (const auto& r : rows) {
        CreationLine line;
        const std::optional<std::string> document = sheet.Convert(r.fields, r.choices, line);
        ++n;
        ASSERT_EQ(document.has_value(), !r.parts.empty()) << "row " << n;
        for (const std::string& part : r.parts)
            EXPECT_NE(document->find(part), std::string::npos) << "row " << n << ": " << part << "\n" << *document;
    }
}

// Coordinates no navi unit has make no file, whatever the notation: a latitude past 90 (the
// columns swapped, most often) or a longitude past 180. A line that makes no file keeps its name.
TEST(SheetRowConverter, CoordinatesBeyondTheGlobeMakeNoFile)
{
    const CreationChoices choices{FindModel("ＷＧＳ８４"), {0}, std::nullopt, 500, MemoChoice::Memo1, ""};
    const struct {
        std::vector<std::string> fields;
        LineReason reason; // None: a document
    } rows[] = {
        {{"139.7", "90", "pole"}, LineReason::None},
        {{"180", "35.6", "dateline"}, LineReason::None},
        {{"35.681236", "139.767125", "swapped"}, LineReason::LatitudeOutOfRange},
        {{"139.7", "90.000001", "past the pole"}, LineReason::LatitudeOutOfRange},
        {{"139.7", "90.0000001", "the pole to six decimals"}, LineReason::None},
        {{"139.7", "90.0.0.1", "past the pole in seconds"}, LineReason::LatitudeOutOfRange},
        {{"239.767125", "35.6", "typing error"}, LineReason::LongitudeOutOfRange},
        {{"x", "35.6", "no digit"}, LineReason::LongitudeNotDigit},
    };
    Sheet sheet;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.fields[2]);
        CreationLine line;
        const std::optional<std::string> document = sheet.Convert(r.fields, choices, line, true);
        EXPECT_EQ(document.has_value(), r.reason == LineReason::None);
        EXPECT_EQ(line.result, document ? LineResult::Created : LineResult::Skipped);
        if (!document) {
            EXPECT_EQ(line.reason, r.reason);
        }
        EXPECT_EQ(line.name, r.fields[2]);
    }
}
