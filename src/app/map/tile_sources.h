// SPDX-License-Identifier: GPL-3.0-or-later
// The tile servers the map offers: the Geospatial Information Authority of Japan's standard map,
// OpenStreetMap's, and one of the user's own from the settings file ("Map"/"TILES").
#pragma once

#include "app/map/web_mercator.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace kurovane {

struct TileSource {
    QString id;          // kept in the settings file as the user's choice
    QString name;        // shown in the map's list
    QString urlTemplate; // with {z}, {x} and {y}
    int maxZoom = kMaxMapZoom;
    QString attribution; // what the provider asks to be shown on its map
};

// The built-in sources, then the custom one when the template is usable: http or https, a host,
// and each of {z}, {x} and {y}. Anything else is left out.
QList<TileSource> TileSources(const QString& customTemplate);

QUrl TileUrl(const QString& urlTemplate, const TileId& tile);

} // namespace kurovane
