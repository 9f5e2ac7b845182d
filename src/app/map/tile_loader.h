// SPDX-License-Identifier: GPL-3.0-or-later
// Fetches tiles a few at a time through Qt's network access, with an HTTP disk cache under the
// user's cache folder that keeps to the servers' cache headers. Nothing touches the network, or
// even sets it up, before the first tile is wanted. A server is trusted with little: a tile's
// bytes, its decoded size and its time are bounded.
#pragma once

#include "app/map/web_mercator.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace kurovane {

class TileLoader : public QObject {
    Q_OBJECT

public:
    // A tile not whole this long after it was asked for is dropped, and its server counted as not
    // reached.
    static constexpr int kWholeWithinMs = 20'000;
    // A tile that failed is not asked for again before this long.
    static constexpr qint64 kRetryAfterMs = 30'000;

    explicit TileLoader(QObject* parent = nullptr, int wholeWithinMs = kWholeWithinMs);

    // The tiles wanted now, the most wanted first. Those still queued but no longer wanted are
    // dropped; a new template forgets everything asked of the old one.
    void Want(const QString& urlTemplate, const QList<TileId>& tiles);
    // Tiles whose server could not be reached are asked for again when next wanted, not only
    // after a while: the user has moved the map, and the server may be back.
    void ForgetUnreached();

signals:
    void Loaded(kurovane::TileId tile, QImage image);
    // The server answered (true) or could not be reached (false).
    void Reached(bool reached);

private:
    enum class Failure {
        Unreached, // no answer: asked again after a while, or once the map moves
        Refused,   // an HTTP error: asked again after a while
        Unusable,  // too large, or no picture: never asked again
    };
    struct Failed {
        qint64 at;
        Failure why;
    };

    void Start(const TileId& tile, bool fromCacheOnly);
    void Finished(QNetworkReply* reply, const QByteArray& bytes, const TileId& tile, bool fromCacheOnly);
    void StartQueued();
    void Fail(const TileId& tile, Failure why);

    int wholeWithinMs_;
    QNetworkAccessManager* network_ = nullptr;
    QString template_;
    QList<TileId> queue_;
    QHash<quint64, QNetworkReply*> running_;
    QHash<quint64, Failed> failed_;
};

} // namespace kurovane
