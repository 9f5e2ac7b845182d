// SPDX-License-Identifier: GPL-3.0-or-later
// Fetches tiles a few at a time through Qt's network access, with an HTTP disk cache under the
// user's cache folder that keeps to the servers' cache headers. Nothing touches the network, or
// even sets it up, before the first tile is wanted.
#pragma once

#include "app/map/web_mercator.h"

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
    explicit TileLoader(QObject* parent = nullptr);

    // The tiles wanted now, the most wanted first. Those still queued but no longer wanted are
    // dropped; a new template forgets everything asked of the old one.
    void Want(const QString& urlTemplate, const QList<TileId>& tiles);

    // A tile that failed is not asked for again before this long.
    static constexpr qint64 kRetryAfterMs = 30'000;

signals:
    void Loaded(kurovane::TileId tile, QImage image);
    // The server answered (true) or could not be reached (false).
    void Reached(bool reached);

private:
    void Start(const TileId& tile, bool fromCacheOnly);
    void Finished(QNetworkReply* reply, const TileId& tile, bool fromCacheOnly);
    void StartQueued();

    QNetworkAccessManager* network_ = nullptr;
    QString template_;
    QList<TileId> queue_;
    QHash<quint64, QNetworkReply*> running_;
    // Tiles the server refused or that could not be reached, with when: asked again after a while.
    QHash<quint64, qint64> failedAt_;
};

} // namespace kurovane
