// SPDX-License-Identifier: GPL-3.0-or-later
// One point of interest as readers give it and writers take it: its place in its own datum, the
// sheet's texts, and where it came from.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace kurovane {

enum class Datum {
    Tokyo,
    Wgs84,
    Unknown, // a POIX file naming another datum: the coordinates stay as written, no map is linked
};

// Where a point or a sheet row came from: the file, and its line (a record of a text file) or
// row (a workbook), numbered from 1 as an editor numbers them; 0 where there is none.
struct Origin {
    std::shared_ptr<const std::string> file; // a native path, shared by all points of one file
    int64_t line = 0;
};

struct Point {
    Datum datum = Datum::Tokyo;
    // Decimal degrees in the point's own datum, as its texts read (a sheet's degree/minute/second
    // text as its parts add up, not yet rounded); not set for an Unknown datum. NaN where a text is
    // no number (an empty one included): a writer that needs the number then fails as the sheet's
    // conversion would, naming the text.
    double longitude = 0;
    double latitude = 0;
    // The coordinates as a sheet in the point's own datum writes them (degree/minute/second text
    // with periods, or decimal degrees), so that a point passed on unshifted keeps its bytes.
    std::string longitudeText;
    std::string latitudeText;
    // A sheet's degree/minute/second text as a POIX file copies it, part by part (139.45.12.3 gives
    // 139,45,12.3); empty where the sheet wrote decimal degrees.
    std::string longitudeDms;
    std::string latitudeDms;
    // A reader whose file holds those texts as numbers (a navi file: degrees * 10000 + minutes * 100
    // + seconds, in tenths of a second) may leave the texts empty and keep the numbers here: only a
    // sheet in the Tokyo Datum writes the texts, so a shifted or mapped point never makes them
    // (SheetCoordinatesOf makes them from these).
    bool packedDms = false;
    double packedLongitude = 0, packedLatitude = 0;
    // The sheet's other fields, Shift_JIS.
    std::string name, mark, sound, distance, direction, position, memo1, memo2;
    bool replaced = false; // its texts had characters Shift_JIS cannot hold, written as "?"
    Origin origin;
};

// The point's texts in a sheet row's column order (longitude, latitude, name, mark, sound, distance,
// direction, position, memo 1, memo 2), for code that moves a point into a row's fields or back.
inline constexpr std::array<std::string Point::*, 10> kPointSheetTexts{
    &Point::longitudeText, &Point::latitudeText, &Point::name,     &Point::mark,  &Point::sound,
    &Point::distance,      &Point::direction,    &Point::position, &Point::memo1, &Point::memo2,
};

} // namespace kurovane
