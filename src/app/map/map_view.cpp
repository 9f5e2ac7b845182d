// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/map/map_view.h"
#include "app/map/tile_loader.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kurovane {
namespace {

// Decoded tiles held in memory, by their pixels' bytes: with the decoding and the network's
// buffers beside them, the map takes less than 100 MB however far it is moved.
constexpr qsizetype kMemoryCacheBytes = 80ll * 1024 * 1024;
// How many zooms up a missing tile looks for a coarser one to stand in for it.
constexpr int kStandInZooms = 6;
constexpr int kMarkerRadius = 6;
constexpr int kSelectedRadius = 9;
// A click this close to a marker's centre is a click on the marker.
constexpr double kClickReach = 10.0;
// Pixels left free on each side when the points are fitted, more than a marker's radius, so
// markers at the edge of the fit are drawn whole.
constexpr int kFitMargin = 24;
// Used when the points share one place: a box of no size would fit at any zoom.
constexpr int kSinglePointZoom = 16;
constexpr int kKeyPanPixels = 64;

const QColor kBackground(0xe6, 0xe4, 0xe0);
const QColor kMarker(0xd9, 0x30, 0x25);
const QColor kSelected(0x1a, 0x5f, 0xd6);

// NaN compares false with everything, so an entry without a place must be skipped before it
// reaches the bounds, the distances or the painter.
bool HasPlace(const QPointF& unit)
{
    return !std::isnan(unit.x()) && !std::isnan(unit.y());
}

// The map does not wrap round, so the centre is held within the unit square; the view's edges may
// still lie beyond it and show the background.
QPointF ClampToWorld(const QPointF& unit)
{
    return {std::clamp(unit.x(), 0.0, 1.0), std::clamp(unit.y(), 0.0, 1.0)};
}

} // namespace

MapView::MapView(QWidget* parent) : QWidget(parent), loader_(new TileLoader(this)), tiles_(kMemoryCacheBytes)
{
    // Qt no longer clears the widget before a paint, so paintEvent has to fill the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(160, 120);
    // Japan, before there is anything to show.
    center_ = UnitFromLonLat(137.0, 37.0);
    connect(loader_, &TileLoader::Loaded, this, &MapView::TileLoaded);
    // Nothing else asks again while the map stands still.
    retry_.setInterval(TileLoader::kRetryAfterMs);
    connect(&retry_, &QTimer::timeout, this, &MapView::AskAgainIfOffline);
    connect(loader_, &TileLoader::Reached, this, [this](bool reached) {
        // The loader reports on many replies, but only a change counts: starting the timer again
        // at each failure would keep putting the retry off.
        if (offline_ == !reached)
            return;
        offline_ = !reached;
        offline_ ? retry_.start() : retry_.stop();
        emit OfflineChanged(offline_);
    });
}

void MapView::SetSource(const TileSource& source)
{
    // The key is made from the tile's zoom and position alone, so tiles kept from another server
    // would be drawn as this one's.
    if (source.urlTemplate != source_.urlTemplate)
        tiles_.clear();
    source_ = source;
    zoom_ = std::min(zoom_, source_.maxZoom);
    update();
}

void MapView::SetPoints(const QList<QPointF>& lonLat)
{
    units_.clear();
    // Each row gets an entry, even without a place, so an index here is the row in the list.
    // Infinite values become NaN too, which leaves HasPlace one thing to test.
    for (const QPointF& point : lonLat)
        units_.append(std::isfinite(point.x()) && std::isfinite(point.y()) ? UnitFromLonLat(point.x(), point.y())
                                                                          : QPointF(NAN, NAN));
    selected_ = -1;
    fitDue_ = true;
    update();
}

void MapView::SelectPoint(int index)
{
    // A row without a place can be selected, but the map stays where it is. A fit still due is not
    // cancelled: it sets the zoom at the next paint, and FitIfDue then centres on this row.
    selected_ = index >= 0 && index < units_.size() ? index : -1;
    if (selected_ >= 0 && HasPlace(units_[selected_])) {
        center_ = units_[selected_];
        AskAgainIfOffline();
    }
    update();
}

void MapView::SetZoom(int zoom)
{
    // A fit still due would overwrite this zoom at the next paint.
    fitDue_ = false;
    ZoomAround(zoom, QPointF(width() / 2.0, height() / 2.0));
}

QPointF MapView::CenterLonLat() const
{
    return LonLatFromUnit(center_);
}

void MapView::CenterOn(double longitude, double latitude)
{
    fitDue_ = false;
    center_ = UnitFromLonLat(longitude, latitude);
    AskAgainIfOffline();
    update();
}

QPointF MapView::UnitAt(const QPointF& pixel) const
{
    return center_ + (pixel - QPointF(width() / 2.0, height() / 2.0)) / WorldPixels(zoom_);
}

QPointF MapView::PixelOf(const QPointF& unit) const
{
    // The view's corner on a whole pixel, so tiles are drawn unscaled and sharp.
    const double world = WorldPixels(zoom_);
    // With the centre at 1000.3 world pixels and a view 401 wide, the corner is 799.8, rounded to
    // 800. UnitAt does not round, so the two can differ by up to half a pixel.
    const QPointF corner(std::round(center_.x() * world - width() / 2.0), std::round(center_.y() * world - height() / 2.0));
    return unit * world - corner;
}

void MapView::ZoomAround(int zoom, const QPointF& pixel)
{
    zoom = std::clamp(zoom, 0, std::min(source_.maxZoom, kMaxMapZoom));
    // Must be read before zoom_ changes, as UnitAt measures at the current zoom.
    const QPointF unit = UnitAt(pixel);
    zoom_ = zoom;
    // Solves UnitAt for the centre, so the same place stays under the pixel. Zooming in by one on
    // a pixel 100 right of the middle moves the centre by 50 of the old pixels. Near the world's
    // edge the clamp wins and the place may shift.
    center_ = ClampToWorld(unit - (pixel - QPointF(width() / 2.0, height() / 2.0)) / WorldPixels(zoom_));
    AskAgainIfOffline();
    update();
}

void MapView::FitIfDue()
{
    if (!fitDue_)
        return;
    // Lowered before Fit, whose update can bring another paint; that one must not fit again over
    // what the user has since done.
    fitDue_ = false;
    Fit();
    // The fitted zoom is kept and only the centre moves, so some of the other points may end up
    // outside the view.
    if (selected_ >= 0 && HasPlace(units_[selected_]))
        center_ = units_[selected_];
}

void MapView::Fit()
{
    const int maxZoom = std::min(source_.maxZoom, kMaxMapZoom);
    // Built by hand: QRectF's union skips rectangles of no size, as a point is.
    double left = 1, top = 1, right = 0, bottom = 0;
    for (const QPointF& unit : std::as_const(units_)) {
        if (!HasPlace(unit))
            continue;
        left = std::min(left, unit.x());
        right = std::max(right, unit.x());
        top = std::min(top, unit.y());
        bottom = std::max(bottom, unit.y());
    }
    // The bounds start inside out, left at 1 and right at 0, and stay so when no row has a place;
    // centre and zoom are then left alone. A single point makes them equal, which passes.
    if (left > right) {
        update();
        return;
    }
    const QRectF bounds(QPointF(left, top), QPointF(right, bottom));
    center_ = bounds.center();
    zoom_ = std::min(kSinglePointZoom, maxZoom);
    // One side is enough: points on the same meridian have a width of 0 but still need room for
    // their height.
    if (bounds.width() > 0 || bounds.height() > 0) {
        // At least 1, so a view narrower than both margins does not give a room of zero or less.
        const double roomX = std::max(1, width() - 2 * kFitMargin);
        const double roomY = std::max(1, height() - 2 * kFitMargin);
        zoom_ = maxZoom;
        // Steps out from the closest zoom until both sides fit, or zoom 0 is reached. Bounds 0.01
        // of the world wide in a room of 752 pixels need a world no wider than 75200 pixels.
        while (zoom_ > 0 && (bounds.width() * WorldPixels(zoom_) > roomX || bounds.height() * WorldPixels(zoom_) > roomY))
            --zoom_;
    }
    update();
}

void MapView::paintEvent(QPaintEvent*)
{
    // Fitted at the first paint: only then has the layout given the view its size.
    FitIfDue();
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    bool complete = true;
    if (!source_.urlTemplate.isEmpty()) {
        const int count = 1 << zoom_;
        const QPointF corner = PixelOf({0, 0});
        // Turns a distance from the world's corner into a tile number, held to those that exist,
        // so nothing outside the world is asked for.
        const auto first = [count](double at) {
            return std::clamp(static_cast<int>(std::floor(at / kTilePixels)), 0, count - 1);
        };
        // With 256-pixel tiles, a corner at -300 and a view 800 wide, the columns run from 1 to 4.
        // The last pixel is width() - 1, so a tile starting just past the edge is left out.
        const int x0 = first(-corner.x()), x1 = first(width() - 1 - corner.x());
        const int y0 = first(-corner.y()), y1 = first(height() - 1 - corner.y());
        QList<TileId> wanted;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const TileId tile{zoom_, x, y};
                const bool drawn = DrawTile(painter, tile, corner + QPointF(x, y) * kTilePixels);
                complete = complete && drawn;
                if (!drawn || askAll_)
                    wanted.append(tile);
            }
        // Good for one paint only; left set, each later paint would ask for the tiles already
        // held.
        askAll_ = false;
        // Those nearest the middle first: that is where the eye is.
        const QPointF middle = (QPointF(width() / 2.0, height() / 2.0) - corner) / kTilePixels;
        const auto distance = [&middle](const TileId& t) { return std::hypot(t.x + 0.5 - middle.x(), t.y + 0.5 - middle.y()); };
        std::sort(wanted.begin(), wanted.end(), [&distance](const TileId& a, const TileId& b) { return distance(a) < distance(b); });
        // Want replaces the loader's queue, so tiles that have left the screen before their
        // request began are dropped. It is called with an empty list as well, to clear that queue,
        // and it passes over tiles already on their way.
        loader_->Want(source_.urlTemplate, wanted);
    }
    DrawMarkers(painter);
    if (complete)
        emit ScreenComplete();
}

bool MapView::DrawTile(QPainter& painter, const TileId& tile, const QPointF& at)
{
    // The target has one size whatever the picture's own, so a 512-pixel tile is scaled into the
    // same square.
    const QRectF target(at, QSizeF(kTilePixels, kTilePixels));
    if (const QPixmap* own = tiles_.object(TileKey(tile))) {
        painter.drawPixmap(target, *own, QRectF(own->rect()));
        return true;
    }
    for (int up = 1; up <= std::min(kStandInZooms, tile.z); ++up) {
        const QPixmap* coarse = tiles_.object(TileKey({tile.z - up, tile.x >> up, tile.y >> up}));
        if (!coarse)
            continue;
        const double part = static_cast<double>(coarse->width()) / (1 << up);
        // The low bits say which part of the coarse tile this one covers. For x = 13 two zooms up,
        // the coarse tile is 3 and 13 & 3 is 1; a 256-pixel picture has parts of 64, so the part
        // starts at 64.
        const int mask = (1 << up) - 1;
        painter.drawPixmap(target, *coarse, QRectF((tile.x & mask) * part, (tile.y & mask) * part, part, part));
        break;
    }
    return false;
}

void MapView::DrawMarkers(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const auto draw = [&](const QPointF& unit, int radius, const QColor& fill) {
        const QPointF at = PixelOf(unit);
        // Grown by the radius, so a marker whose centre is just off the view still shows its
        // visible part.
        if (!rect().adjusted(-radius, -radius, radius, radius).contains(at.toPoint()))
            return;
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(fill);
        painter.drawEllipse(at, radius, radius);
    };
    for (qsizetype i = 0; i < units_.size(); ++i)
        if (i != selected_ && HasPlace(units_[i]))
            draw(units_[i], kMarkerRadius, kMarker);
    // Last, so nothing covers it.
    if (selected_ >= 0 && HasPlace(units_[selected_]))
        draw(units_[selected_], kSelectedRadius, kSelected);
}

int MapView::MarkerAt(const QPointF& pixel) const
{
    int nearest = -1;
    // Starting from the reach lets one comparison both limit the distance and find the nearest;
    // with no marker near enough, -1 is returned.
    double nearestDistance = kClickReach;
    for (qsizetype i = 0; i < units_.size(); ++i) {
        if (!HasPlace(units_[i]))
            continue;
        const QPointF offset = PixelOf(units_[i]) - pixel;
        const double distance = std::hypot(offset.x(), offset.y());
        // The selected marker is on top, so it wins a tie.
        if (distance < nearestDistance || (distance == nearestDistance && i == selected_)) {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
        }
    }
    return nearest;
}

void MapView::TileLoaded(const TileId& tile, const QImage& image)
{
    auto* pixmap = new QPixmap(QPixmap::fromImage(image));
    // The cost is in bytes, as the cache's limit is: a 256-pixel tile at 32 bits takes 262144, so
    // 320 of them fit. The cache owns the pixmap and may delete it during the insert, so it must
    // not be used afterwards.
    tiles_.insert(TileKey(tile), pixmap, static_cast<qsizetype>(pixmap->width()) * pixmap->height() * pixmap->depth() / 8);
    update();
}

// The user has moved the map: while offline, the server is tried again at once rather than after a
// while, so the line saying it cannot be reached goes as soon as it can.
void MapView::AskAgainIfOffline()
{
    if (!offline_)
        return;
    // Without this, Want would skip the tiles that failed a short while ago. The request itself is
    // made by the paint that update brings.
    loader_->ForgetUnreached();
    askAll_ = true;
    update();
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressed_ = true;
    dragging_ = false;
    pressedAt_ = event->position();
    centerAtPress_ = center_;
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_)
        return QWidget::mouseMoveEvent(event);
    const QPointF moved = event->position() - pressedAt_;
    // Tested only until the drag begins, so bringing the pointer back to where it was pressed does
    // not turn the drag into a click.
    if (!dragging_ && moved.manhattanLength() < QApplication::startDragDistance())
        return;
    if (!dragging_) {
        dragging_ = true;
        setCursor(Qt::ClosedHandCursor);
        // Once for each drag, not at each move, which would ask the server again and again.
        AskAgainIfOffline();
    }
    // Reckoned from the centre at the press, not the last move, so rounding and clamping do not
    // add up: going back to the start restores the centre.
    center_ = ClampToWorld(centerAtPress_ - moved / WorldPixels(zoom_));
    update();
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    // The end of a drag is not a click, even over a marker.
    if (dragging_) {
        dragging_ = false;
        unsetCursor();
        return;
    }
    if (const int index = MarkerAt(event->position()); index >= 0)
        emit PointClicked(index);
}

void MapView::wheelEvent(QWheelEvent* event)
{
    // Touchpads send small steps; a zoom is a whole notch's worth of them.
    wheelAngle_ += event->angleDelta().y();
    // The division drops the fraction and the remainder is carried over. Three turns of 50 make
    // 150, which is one step of 120 with 30 kept; turning the other way works alike with the signs
    // reversed.
    const int steps = wheelAngle_ / QWheelEvent::DefaultDeltasPerStep;
    if (steps == 0)
        return;
    wheelAngle_ -= steps * QWheelEvent::DefaultDeltasPerStep;
    fitDue_ = false;
    ZoomAround(zoom_ + steps, event->position());
}

void MapView::keyPressEvent(QKeyEvent* event)
{
    // The same distance on screen at any zoom, so a smaller part of the world the closer the map
    // is.
    const double step = kKeyPanPixels / WorldPixels(zoom_);
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + without Shift on many keyboards
        // SetZoom asks again and repaints by itself; the arrow keys leave the switch to do both
        // below.
        return SetZoom(zoom_ + 1);
    case Qt::Key_Minus:
        return SetZoom(zoom_ - 1);
    case Qt::Key_Left:
        center_ = ClampToWorld(center_ - QPointF(step, 0));
        break;
    case Qt::Key_Right:
        center_ = ClampToWorld(center_ + QPointF(step, 0));
        break;
    case Qt::Key_Up:
        center_ = ClampToWorld(center_ - QPointF(0, step));
        break;
    case Qt::Key_Down:
        center_ = ClampToWorld(center_ + QPointF(0, step));
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
    AskAgainIfOffline();
    update();
}

} // namespace kurovane
