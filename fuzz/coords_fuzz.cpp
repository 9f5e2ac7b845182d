// SPDX-License-Identifier: GPL-3.0-or-later
// Coordinate conversions on arbitrary text: a result or a ConvertError, never a crash.
#include "model/datum_shift.h"
#include "model/notation.h"
#include "io/errors.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    using namespace kurovane;
    // Swallows ConvertError alone; another exception escapes and ends the run as a finding.
    auto attempt = [](auto&& convert) {
        try {
            convert();
        } catch (const ConvertError&) {
        }
    };
    attempt([&] { DmsToDegrees(text); });
    // Called outside attempt, so even a ConvertError from here counts as a failure.
    const SheetCoordinate read = ReadSheetCoordinate(text);
    if (read.poixDms.empty() && !std::isnan(read.value))
        PoixDms(read.value);
    attempt([&] { PoixToSheetCoord(text); });
    if (size >= sizeof(double)) {
        // Copied bytewise, as the input need not be aligned; NaN and infinities can turn up too.
        double value;
        std::memcpy(&value, data, sizeof value);
        attempt([&] { FormatSheetDms(value, 1); });
        attempt([&] { FormatDegrees(value); });
    }
    attempt([&] {
        // The value may be NaN here, unlike in the PoixDms call.
        double longitude = read.value, latitude = read.value;
        ShiftToDegrees(longitude, latitude, TokyoToWgs84);
    });
    return 0;
}
