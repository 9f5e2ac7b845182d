// SPDX-License-Identifier: GPL-3.0-or-later
// The map beside the point list comes from a library of its own (app/map/), loaded when a list
// first opens: the window starts without it and without Qt Network.
#pragma once

#include "app/map/map_panel_interface.h"

namespace kurovane {

// A map panel owned by parent, its tiles chosen by the settings file; nullptr when the library
// cannot be loaded.
MapPanelInterface* MakeMapPanel(const QString& settingsPath, QWidget* parent);

} // namespace kurovane
