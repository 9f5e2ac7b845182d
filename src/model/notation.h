// SPDX-License-Identifier: GPL-3.0-or-later
// The three coordinate notations: decimal degrees ("139.753417"), the sheet's degree/minute/second
// text with periods ("139.45.12.3") and the POIX degree/minute/second text with commas ("35,39,29.157").
#pragma once

#include "io/errors.h"

#include <string>
#include <string_view>

namespace kurovane {

// Six decimals, a half rounded away from zero (decided on 18 significant digits).
std::string FormatDegrees(double value);

// value packs degrees * 10000 + minutes * 100 + seconds; decimals is 1 or 3.
std::string FormatSheetDms(double value, int decimals);

// Sheet DMS text or decimal degrees to decimal degrees. A ConvertError when a text with fewer than
// three period-separated parts is no number.
std::string DmsToDegrees(std::string_view text);
// The same value as a number, before and after the rounding to six decimals.
double DmsValue(std::string_view text);
// DmsValue(FormatSheetDms(value, decimals)), without the text.
double SheetDmsValue(double value, int decimals);
double RoundedDegrees(double value);

// A sheet's coordinate text, read once: the value DmsValue reads (NaN for a text that is no
// number), and for degree/minute/second text its parts as POIX DMS text copies them, without
// conversion (139.45.12.3 gives 139,45,12.3, 35.39.29 gives 35,39,29.000); empty for decimal degrees.
struct SheetCoordinate {
    double value = 0;
    std::string poixDms;
};
SheetCoordinate ReadSheetCoordinate(std::string_view text);

// Decimal degrees to POIX DMS text, truncating at every step (35.658083 gives 35,39,29.098).
std::string PoixDms(double degrees);

// A POIX coordinate (decimal or comma-separated DMS) to the sheet's text; empty for a text of
// two or more than three comma-separated parts.
std::string PoixToSheetCoord(std::string_view text);

enum class Axis { Longitude, Latitude };

// Adds to a conversion's failure which coordinate was no number, for the line under the message.
void NameCoordinate(Error& error, Axis axis);

// Runs the conversion of one coordinate's text; a ConvertError it raises names the coordinate.
template <typename Convert>
auto ConvertCoordinate(Axis axis, Convert convert) -> decltype(convert())
{
    try {
        return convert();
    } catch (ConvertError& error) {
        NameCoordinate(error, axis);
        throw;
    }
}

} // namespace kurovane
