// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/datum_shift.h"
#include "model/notation.h"
#include "io/errors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kurovane;

namespace {

// A sheet's coordinate texts shifted: as texts, and as the numbers those texts read back as.
std::pair<std::string, std::string> Shifted(DatumShiftEntry entry, const std::string& lon, const std::string& lat)
{
    std::pair<std::string, std::string> texts;
    double longitude = ReadSheetCoordinate(lon).value, latitude = ReadSheetCoordinate(lat).value;
    // ShiftToDegrees overwrites the coordinates it is given, so the texts have to be made first
    // from the unshifted values.
    ShiftToDegreesTexts(longitude, latitude, entry, texts.first, texts.second);
    ShiftToDegrees(longitude, latitude, entry);
    // Exact equality is meant: the numeric way must return the double behind the six-decimal text,
    // not the unrounded shift.
    EXPECT_EQ(longitude, std::stod(texts.first));
    EXPECT_EQ(latitude, std::stod(texts.second));
    return texts;
}

} // namespace

TEST(DatumShift, KnownPoints)
{
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(Shifted(TokyoToWgs84, "139.45.12.3", "35.39.29.1"), Pair("139.750199", "35.661323"));
    EXPECT_EQ(Shifted(TokyoToWgs84, "139.753417", "35.658083"), Pair("139.750199", "35.661323"));
    // Shifting the first result back ends one millionth of a degree off in both coordinates, so
    // the two directions are not exact inverses.
    EXPECT_EQ(Shifted(Wgs84ToTokyo, "139.750199", "35.661323"), Pair("139.753416", "35.658084"));
    EXPECT_EQ(Shifted(TokyoToWgs84, "135.0", "35.0"), Pair("134.997219", "35.003197"));
}

TEST(DatumShift, DaLiesTwoUnitsBelowTheNearestDouble)
{
    // Each nextafter steps to the adjacent double towards zero. The comparison is exact, so plain
    // 739.845 in the table would fail.
    EXPECT_EQ(DatumShiftTable[TokyoToWgs84].da, std::nextafter(std::nextafter(739.845, 0.0), 0.0));
    EXPECT_EQ(DatumShiftTable[Wgs84ToTokyo].da, -DatumShiftTable[TokyoToWgs84].da);
}

TEST(DatumShift, PointWithoutCoordinateFails)
{
    // Unreadable text comes back from ReadSheetCoordinate as NaN without a throw; the shift
    // refuses it, and one bad coordinate is enough.
    EXPECT_THROW(Shifted(TokyoToWgs84, "", "35.0"), ConvertError);
    EXPECT_THROW(Shifted(TokyoToWgs84, "135.0", "north"), ConvertError);
}
