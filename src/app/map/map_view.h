// SPDX-License-Identifier: GPL-3.0-or-later
// The map itself: tiles of one source under a marker per point. Dragging pans, the wheel and the
// +/- keys zoom. What is drawn never waits for a tile: a missing one shows a coarser zoom's tile
// scaled up, or the plain background, and the map is drawn again as tiles arrive.
#pragma once

#include "app/map/tile_sources.h"
#include "app/map/web_mercator.h"

#include <QCache>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QTimer>
#include <QWidget>

namespace kurovane {

class TileLoader;

class MapView : public QWidget {
    Q_OBJECT

public:
    explicit MapView(QWidget* parent = nullptr);

    void SetSource(const TileSource& source);
    // Longitude and latitude in WGS84 (x, y), one for each row of the list; a row without a
    // position is NaN and gets no marker. None is selected; the view is fitted to the points when
    // next drawn.
    void SetPoints(const QList<QPointF>& lonLat);
    // The marker of that row drawn above the others and the map centred on it; -1 for none.
    void SelectPoint(int index);

    int Zoom() const { return zoom_; }
    void SetZoom(int zoom);
    QPointF CenterLonLat() const;
    void CenterOn(double longitude, double latitude);

signals:
    void PointClicked(int index);
    // The tiles could not be reached (true), or have been again (false).
    void OfflineChanged(bool offline);
    // Every tile on screen has been drawn at the view's own zoom.
    void ScreenComplete();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The unit-square place under a pixel of the view.
    QPointF UnitAt(const QPointF& pixel) const;
    QPointF PixelOf(const QPointF& unit) const;
    void ZoomAround(int zoom, const QPointF& pixel);
    void FitIfDue();
    void Fit();
    bool DrawTile(QPainter& painter, const TileId& tile, const QPointF& at);
    void DrawMarkers(QPainter& painter) const;
    int MarkerAt(const QPointF& pixel) const;
    void TileLoaded(const TileId& tile, const QImage& image);
    void AskAgainIfOffline();

    TileSource source_;
    TileLoader* loader_;
    QCache<quint64, QPixmap> tiles_;
    QList<QPointF> units_; // the points in the unit square, NaN for none
    int selected_ = -1;
    int zoom_ = 5;
    QPointF center_;
    bool fitDue_ = true;
    bool offline_ = false;
    // The next paint asks for every tile on screen, those held too: offline, they may be stale
    // ones from the disk cache, and one that reaches the server says it is back.
    bool askAll_ = false;
    QTimer retry_;
    // A press that has not moved far is a click; once it has, it is a drag.
    QPointF pressedAt_;
    QPointF centerAtPress_;
    bool pressed_ = false;
    bool dragging_ = false;
    int wheelAngle_ = 0;
};

} // namespace kurovane
