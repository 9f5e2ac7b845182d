// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/map/tile_loader.h"
#include "app/map/tile_sources.h"
#include "kurovane_config.h"

#include <QBuffer>
#include <QDateTime>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>

namespace kurovane {
namespace {

// Browsers keep six connections to a host; tile servers ask map programs for no more.
constexpr int kMaxRunning = 6;
constexpr qint64 kDiskCacheBytes = 200ll * 1024 * 1024;
constexpr int kTimeoutMs = 15'000;
// A tile is some tens of kilobytes and 256 pixels square (512 on some servers for sharp screens);
// anything far larger is no tile, and is not held or decoded.
constexpr qint64 kMaxTileBytes = 4ll * 1024 * 1024;
constexpr int kMaxTileSide = 512;

// Errors below Qt's HTTP range mean the server was never reached (refused, no host, time-out; a
// transfer timed out is cancelled).
bool Unreachable(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// Set on a reply cancelled here for being too large, as against one that timed out.
constexpr const char* kTooLarge = "kurovaneTooLarge";

} // namespace

TileLoader::TileLoader(QObject* parent) : QObject(parent) {}

void TileLoader::Want(const QString& urlTemplate, const QList<TileId>& tiles)
{
    if (urlTemplate != template_) {
        template_ = urlTemplate;
        failedAt_.clear();
        const QList<QNetworkReply*> old = running_.values();
        running_.clear();
        for (QNetworkReply* reply : old)
            reply->abort();
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    queue_.clear();
    for (const TileId& tile : tiles) {
        const quint64 key = TileKey(tile);
        if (running_.contains(key))
            continue;
        if (const auto failed = failedAt_.constFind(key); failed != failedAt_.cend() && now - *failed < kRetryAfterMs)
            continue;
        queue_.append(tile);
    }
    StartQueued();
}

void TileLoader::StartQueued()
{
    while (running_.size() < kMaxRunning && !queue_.isEmpty())
        Start(queue_.takeFirst(), false);
}

void TileLoader::Start(const TileId& tile, bool fromCacheOnly)
{
    if (!network_) {
        network_ = new QNetworkAccessManager(this);
        auto* cache = new QNetworkDiskCache(network_);
        cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                                 "/kurovane/tiles");
        cache->setMaximumCacheSize(kDiskCacheBytes);
        network_->setCache(cache);
    }
    QNetworkRequest request(TileUrl(template_, tile));
    // Tile servers' usage policies ask for a User-Agent naming the program.
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Kurovane/" KUROVANE_VERSION_STRING));
    // A fresh tile comes from the cache, a stale one is revalidated; offline, the stale one is
    // taken rather than nothing.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         fromCacheOnly ? QNetworkRequest::AlwaysCache : QNetworkRequest::PreferNetwork);
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply* reply = network_->get(request);
    running_.insert(TileKey(tile), reply);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply, tile](qint64 received, qint64) {
        if (received > kMaxTileBytes) {
            failedAt_.insert(TileKey(tile), QDateTime::currentMSecsSinceEpoch());
            reply->setProperty(kTooLarge, true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, tile, fromCacheOnly] {
        reply->deleteLater();
        // One of a template left behind: forgotten with it.
        if (running_.value(TileKey(tile)) != reply)
            return;
        running_.remove(TileKey(tile));
        Finished(reply, tile, fromCacheOnly);
        StartQueued();
    });
}

void TileLoader::Finished(QNetworkReply* reply, const TileId& tile, bool fromCacheOnly)
{
    const QNetworkReply::NetworkError error = reply->error();
    if (reply->property(kTooLarge).toBool())
        return;
    if (!fromCacheOnly) {
        const bool unreachable = Unreachable(error);
        if (unreachable || !reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool())
            emit Reached(!unreachable);
        if (unreachable) {
            failedAt_.insert(TileKey(tile), QDateTime::currentMSecsSinceEpoch());
            Start(tile, true);
            return;
        }
    }
    if (error != QNetworkReply::NoError) {
        failedAt_.insert(TileKey(tile), QDateTime::currentMSecsSinceEpoch());
        return;
    }
    QBuffer bytes;
    bytes.setData(reply->readAll());
    QImageReader reader(&bytes);
    const QSize size = reader.size();
    QImage image;
    if (!size.isValid() || size.width() > kMaxTileSide || size.height() > kMaxTileSide || !reader.read(&image)) {
        failedAt_.insert(TileKey(tile), QDateTime::currentMSecsSinceEpoch());
        return;
    }
    emit Loaded(tile, image);
}

} // namespace kurovane
