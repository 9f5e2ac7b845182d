// SPDX-License-Identifier: GPL-3.0-or-later
// The map beside the point list: the map with a marker per point, and on it the list of tile
// sources, +/- buttons, the provider's attribution, a line saying when tiles cannot be had, and
// one when the source chosen cannot be kept in the settings file.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;

namespace kurovane {

class MapView;
struct TileSource;

class MapPanel : public QWidget {
    Q_OBJECT

public:
    // The settings file's "Map" section may name a tile server of the user's own ("TILES") and
    // keeps the source chosen on the map ("SOURCE"), written only when the user chooses one.
    explicit MapPanel(const QString& settingsPath, QWidget* parent = nullptr);

    MapView* View() const { return view_; }

public slots: // called by name: the window loads this library when the point list first opens
    // WGS84 longitude and latitude (x, y) for each row of the list, NaN for a row without a place.
    void SetPoints(const QList<QPointF>& lonLat);
    // Highlights that row's marker and centres the map on it; -1 for none.
    void SelectPoint(int index);

signals:
    // A marker was clicked: the row it stands for.
    void PointClicked(int index);

private:
    void UseSource(int position);

    QString settingsPath_;
    QList<TileSource> sources_;
    MapView* view_;
    QComboBox* sourceList_;
    QLabel* attribution_;
    QLabel* offline_;
    QLabel* notSaved_;
};

} // namespace kurovane

// What the window looks up in this library: a new panel, owned by parent.
extern "C" Q_DECL_EXPORT QWidget* kurovane_map_panel(const QString& settingsPath, QWidget* parent);
