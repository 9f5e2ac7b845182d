// SPDX-License-Identifier: GPL-3.0-or-later
// The map beside the point list comes from a library of its own (app/map/), loaded when a list
// first opens: the window starts without it and without Qt Network.
#pragma once

#include <QString>

class QWidget;

namespace kurovane {

// A map panel owned by parent, its tiles chosen by the settings file; nullptr when the library
// cannot be loaded. Its slots SetPoints(QList<QPointF>) and SelectPoint(int) and its signal
// PointClicked(int) are reached by name.
QWidget* MakeMapPanel(const QString& settingsPath, QWidget* parent);

} // namespace kurovane
