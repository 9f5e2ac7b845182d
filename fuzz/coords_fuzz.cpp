// SPDX-License-Identifier: GPL-3.0-or-later
// Coordinate conversions on arbitrary text: a result or a ConvertError, never a crash.
#include "model/datum_shift.h"
#include "model/notation.h"
#include "io/errors.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    using namespace kurovane;
    auto attempt = [](auto&& convert) {
        try {
            convert();
        } catch (const ConvertError&) {
        }
    };
    attempt([&] { DmsToDegrees(text); });
    attempt([&] { DegreesToPoixDms(text); });
    attempt([&] { PoixToSheetCoord(text); });
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        attempt([&] { FormatSheetDms(value, 1); });
        attempt([&] { FormatDegrees(value); });
    }
    attempt([&] {
        Point point;
        point.longitudeText = text;
        point.latitudeText = text;
        ShiftPointDatum(TokyoToWgs84, point);
    });
    return 0;
}
