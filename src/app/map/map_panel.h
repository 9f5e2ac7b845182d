// SPDX-License-Identifier: GPL-3.0-or-later
// The map beside the point list: the map with a marker per point, and on it the list of tile
// sources, +/- buttons, the provider's attribution, a line saying when tiles cannot be had, and
// one when the source chosen cannot be kept in the settings file.
#pragma once

#include "app/map/map_panel_interface.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;

namespace kurovane {

class MapView;
struct TileSource;

class MapPanel : public QWidget, public MapPanelInterface {
    Q_OBJECT

public:
    // The settings file's "Map" section may name a tile server of the user's own ("TILES") and
    // keeps the source chosen on the map ("SOURCE"), written only when the user chooses one.
    explicit MapPanel(const QString& settingsPath, QWidget* parent = nullptr);

    MapView* View() const { return view_; }

    QWidget* Widget() override { return this; }
    void SetPoints(const QList<QPointF>& lonLat) override;
    void SelectPoint(int index) override;
    void OnPointClicked(QObject* receiver, std::function<void(int index)> clicked) override;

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

// What the window looks up in this library (kMakeMapPanelSymbol), of type MakeMapPanelFunction.
extern "C" Q_DECL_EXPORT kurovane::MapPanelInterface* kurovane_map_panel(const QString& settingsPath, QWidget* parent);
