// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/point_list_rows.h"

#include "io/sjis.h"

#include <gtest/gtest.h>

using namespace kurovane;

// A created line, a skipped one, a map file's header (no line a sheet editor shows) and the line
// a run failed at, as the list shows them.
TEST(PointListRows, EachLineAsItsRow)
{
    CreationLine created;
    created.line = 3;
    created.result = LineResult::Created;
    created.datum = Datum::Wgs84;
    created.file = 7;
    created.longitude = 139.5;
    created.latitude = 35.25;
    created.name = Utf8ToSjis("東京駅");
    EXPECT_EQ(LineNumberOf(created), 3);
    EXPECT_EQ(CellText(created, PointListColumn::Name), "東京駅");
    EXPECT_EQ(CellText(created, PointListColumn::Position).find("35.25"), 0u) << "latitude first";
    EXPECT_NE(CellText(created, PointListColumn::Position).find(", 139.5"), std::string::npos);
    EXPECT_EQ(CellText(created, PointListColumn::Result), "作成");
    EXPECT_EQ(CellText(created, PointListColumn::Datum), "世界測地系");
    EXPECT_EQ(ToneOf(created), RowTone::Plain);

    CreationLine skipped;
    skipped.line = 4;
    skipped.reason = LineReason::Blank;
    EXPECT_EQ(CellText(skipped, PointListColumn::Position), "");
    EXPECT_EQ(CellText(skipped, PointListColumn::Reason), "空の行です");
    EXPECT_EQ(ToneOf(skipped), RowTone::Faint);

    CreationLine header;
    header.result = LineResult::Header;
    EXPECT_EQ(LineNumberOf(header), std::nullopt);
    EXPECT_EQ(ToneOf(header), RowTone::Faint);

    CreationLine failed;
    failed.result = LineResult::Failed;
    EXPECT_EQ(ToneOf(failed), RowTone::Failed);
}
