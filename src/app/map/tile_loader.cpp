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
#include <QTimer>

#include <memory>

namespace kurovane {
namespace {

// Browsers keep six connections to a host; tile servers ask map programs for no more.
constexpr int kMaxRunning = 6;
constexpr qint64 kDiskCacheBytes = 200ll * 1024 * 1024;
// A tile is some tens of kilobytes and 256 pixels square (512 on some servers for sharp screens);
// anything far larger is no tile, and is not held or decoded.
constexpr qint64 kMaxTileBytes = 4ll * 1024 * 1024;
constexpr int kMaxTileSide = 512;
constexpr qint64 kReadBufferBytes = 256 * 1024;
// What decoding one tile may allocate, in Qt's whole megabytes: a 512-pixel square at 64 bits a
// pixel, the most a PNG tile asks for.
constexpr int kMaxTileMegabytes = 2;

// Errors below Qt's HTTP range mean the server was never reached (refused, no host, a tile not
// whole in time and so cancelled).
bool Unreachable(QNetworkReply::NetworkError error)
{
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// Set on a reply cancelled here for being too large, as against one that timed out.
constexpr const char* kTooLarge = "kurovaneTooLarge";
// Set once the request went to the server: a tile from the cache without it says nothing of the
// server, one revalidated (304) does.
constexpr const char* kSent = "kurovaneSent";

// Qt's bound on what a decoder allocates is the process's own, so it is lowered only while a tile
// is decoded, on the window thread; nothing else decodes then (the window's icon is read before
// its first window shows).
class DecodeLimit {
public:
    explicit DecodeLimit(int megabytes) : before_(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~DecodeLimit() { QImageReader::setAllocationLimit(before_); }
    DecodeLimit(const DecodeLimit&) = delete;
    DecodeLimit& operator=(const DecodeLimit&) = delete;

private:
    int before_;
};

// The picture, when it is one no larger than a tile. Its size is checked before any pixel is
// made: from its header, and as the decoder allocates, since a container may say less in its
// header than it holds (an ICO's directory saying 16x16 over a PNG of any size).
bool DecodeTile(const QByteArray& bytes, QImage& image)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxTileSide || size.height() > kMaxTileSide)
        return false;
    const DecodeLimit limit(kMaxTileMegabytes);
    return reader.read(&image) && image.width() <= kMaxTileSide && image.height() <= kMaxTileSide;
}

} // namespace

TileLoader::TileLoader(QObject* parent, int wholeWithinMs) : QObject(parent), wholeWithinMs_(wholeWithinMs) {}

void TileLoader::Want(const QString& urlTemplate, const QList<TileId>& tiles)
{
    if (urlTemplate != template_) {
        template_ = urlTemplate;
        failed_.clear();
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
        if (const auto failed = failed_.constFind(key);
            failed != failed_.cend() && (failed->why == Failure::Unusable || now - failed->at < kRetryAfterMs))
            continue;
        queue_.append(tile);
    }
    StartQueued();
}

void TileLoader::ForgetUnreached()
{
    failed_.removeIf([](const auto& failed) { return failed.value().why == Failure::Unreached; });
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
    QNetworkReply* reply = network_->get(request);
    running_.insert(TileKey(tile), reply);
    // Qt's network thread stops reading while this much waits here; what comes is taken over as it
    // comes, so a body that never ends costs no more than the bound before it is cut.
    reply->setReadBufferSize(kReadBufferBytes);
    // Qt's HTTP thread drops a limit that reaches it before it has made its side of the request; it
    // is given again once the headers are in, when that side surely exists.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] { reply->setReadBufferSize(kReadBufferBytes); });
    auto bytes = std::make_shared<QByteArray>();
    connect(reply, &QNetworkReply::readyRead, this, [reply, bytes] {
        bytes->append(reply->readAll());
        if (bytes->size() > kMaxTileBytes) {
            reply->setProperty(kTooLarge, true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::requestSent, this, [reply] { reply->setProperty(kSent, true); });
    // A whole time, not one between bytes: a server sending a byte now and then never ends a
    // transfer's own time-out.
    QTimer::singleShot(wholeWithinMs_, reply, [reply] { reply->abort(); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, tile, fromCacheOnly, bytes] {
        reply->deleteLater();
        // One of a template left behind: forgotten with it.
        if (running_.value(TileKey(tile)) != reply)
            return;
        running_.remove(TileKey(tile));
        bytes->append(reply->readAll());
        Finished(reply, *bytes, tile, fromCacheOnly);
        StartQueued();
    });
}

void TileLoader::Fail(const TileId& tile, Failure why)
{
    failed_.insert(TileKey(tile), {QDateTime::currentMSecsSinceEpoch(), why});
}

void TileLoader::Finished(QNetworkReply* reply, const QByteArray& bytes, const TileId& tile, bool fromCacheOnly)
{
    if (reply->property(kTooLarge).toBool())
        return Fail(tile, Failure::Unusable);
    const QNetworkReply::NetworkError error = reply->error();
    if (!fromCacheOnly) {
        const bool unreachable = Unreachable(error);
        if (unreachable || reply->property(kSent).toBool())
            emit Reached(!unreachable);
        if (unreachable) {
            Fail(tile, Failure::Unreached);
            Start(tile, true);
            return;
        }
        if (error != QNetworkReply::NoError)
            return Fail(tile, Failure::Refused);
    } else if (error != QNetworkReply::NoError) {
        return; // not in the cache either: the failure that sent us there stands
    }
    QImage image;
    if (!DecodeTile(bytes, image))
        return Fail(tile, Failure::Unusable);
    emit Loaded(tile, image);
}

} // namespace kurovane
