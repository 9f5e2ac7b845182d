// SPDX-License-Identifier: GPL-3.0-or-later
// What the window asks of the map library, which it loads when a point list first opens: both
// sides compile this one class, so a call the library does not answer fails the build, not the
// running window.
#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace kurovane {

class MapPanelInterface {
public:
    // The panel itself, owned by the parent it was made with; this interface lives as long.
    virtual QWidget* Widget() = 0;
    // WGS84 longitude and latitude (x, y) for each row of the list, NaN for a row without a place.
    virtual void SetPoints(const QList<QPointF>& lonLat) = 0;
    // Highlights that row's marker and centres the map on it; -1 for none.
    virtual void SelectPoint(int index) = 0;
    // Calls `clicked` with the row of each marker clicked, while `receiver` lives.
    virtual void OnPointClicked(QObject* receiver, std::function<void(int index)> clicked) = 0;

protected:
    ~MapPanelInterface() = default; // deleted as the widget it is
};

// The one function the window looks up in the library: a new panel, owned by parent.
using MakeMapPanelFunction = MapPanelInterface* (*)(const QString& settingsPath, QWidget* parent);
inline constexpr char kMakeMapPanelSymbol[] = "kurovane_map_panel";

} // namespace kurovane
