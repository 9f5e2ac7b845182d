// SPDX-License-Identifier: GPL-3.0-or-later
// What GPX and KML files carry beyond a point's position, name and description: the sheet's other
// fields, under names of this program's own, so that a point sent to a map file and read back by
// creation keeps everything a sheet row would.
#pragma once

#include "model/point.h"

#include <array>
#include <string>
#include <string_view>

namespace kurovane {

// GPX: elements of this namespace inside a waypoint's extensions.
inline constexpr std::string_view kMapFieldNamespace = "urn:kurovane:point:1";
inline constexpr std::string_view kMapFieldPrefix = "kurovane";
// KML: Data elements of ExtendedData named with this prefix and the field's name.
inline constexpr std::string_view kMapDataPrefix = "kurovane:";

struct MapField {
    std::string_view name;
    std::string Point::*text; // the same field of a point
};

inline constexpr std::array<MapField, 7> kMapFields{{
    {"mark", &Point::mark},
    {"sound", &Point::sound},
    {"distance", &Point::distance},
    {"direction", &Point::direction},
    {"position", &Point::position},
    {"memo1", &Point::memo1},
    {"memo2", &Point::memo2},
}};

// Each field's name after a prefix ("kurovane:mark"), in kMapFields' order.
inline std::array<std::string, kMapFields.size()> PrefixedFieldNames(std::string_view prefix)
{
    std::array<std::string, kMapFields.size()> names;
    for (size_t i = 0; i < kMapFields.size(); ++i)
        names[i] = std::string(prefix) + std::string(kMapFields[i].name);
    return names;
}

} // namespace kurovane
