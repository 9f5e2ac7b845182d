// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/map/tile_sources.h"

namespace kurovane {
namespace {

// Supplies the map's tile sources and turns a URL template into the address of one tile.
// TileSources trims the user's template and asks UsableTemplate about it, which fills it in
// through TileUrl, the same function that builds the address of a given tile.
bool UsableTemplate(const QString& urlTemplate)
{
    if (!urlTemplate.contains("{z}") || !urlTemplate.contains("{x}") || !urlTemplate.contains("{y}"))
        return false;
    // Judged by its address for tile 0/0/0: strict parsing rejects braces, so the bare template
    // would fail, and so does one with a leftover such as {s}.
    const QUrl url = TileUrl(urlTemplate, {});
    return url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty();
}

} // namespace

QList<TileSource> TileSources(const QString& customTemplate)
{
    QList<TileSource> sources = {
        {"gsi", "地理院地図", "https://cyberjapandata.gsi.go.jp/xyz/std/{z}/{x}/{y}.png", 18, "出典：国土地理院"},
        {"osm", "OpenStreetMap", "https://tile.openstreetmap.org/{z}/{x}/{y}.png", 18, "© OpenStreetMap contributors"},
    };
    const QString custom = customTemplate.trimmed();
    // An empty setting fails here too, as it has no {z}.
    if (UsableTemplate(custom))
        sources.append({"custom", "カスタム", custom, kMaxMapZoom, QString()});
    return sources;
}

QUrl TileUrl(const QString& urlTemplate, const TileId& tile)
{
    QString url = urlTemplate;
    url.replace("{z}", QString::number(tile.z));
    url.replace("{x}", QString::number(tile.x));
    url.replace("{y}", QString::number(tile.y));
    return QUrl(url, QUrl::StrictMode);
}

} // namespace kurovane
