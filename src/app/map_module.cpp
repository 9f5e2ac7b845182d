// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/map_module.h"

#include <QCoreApplication>
#include <QLibrary>

namespace kurovane {
namespace {

// Beside the program (the build, a copy carried on a stick), then where the package puts it.
MakeMapPanelFunction PanelMaker()
{
    static const MakeMapPanelFunction maker = [] {
        const QString programs = QCoreApplication::applicationDirPath();
        for (const QString& path : {programs + "/libkurovane_map.so", programs + "/../lib/kurovane/modules/libkurovane_map.so"}) {
            QLibrary library(path); // left loaded: the panels made live on
            if (const auto make = reinterpret_cast<MakeMapPanelFunction>(library.resolve(kMakeMapPanelSymbol)))
                return make;
        }
        return MakeMapPanelFunction(nullptr);
    }();
    return maker;
}

} // namespace

MapPanelInterface* MakeMapPanel(const QString& settingsPath, QWidget* parent)
{
    const MakeMapPanelFunction make = PanelMaker();
    return make ? make(settingsPath, parent) : nullptr;
}

} // namespace kurovane
