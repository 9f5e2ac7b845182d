// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/map_module.h"

#include <QCoreApplication>
#include <QLibrary>

namespace kurovane {
namespace {

using MakePanel = QWidget* (*)(const QString& settingsPath, QWidget* parent);

// Beside the program (the build, a copy carried on a stick), then where the package puts it.
MakePanel PanelMaker()
{
    static const MakePanel maker = [] {
        const QString programs = QCoreApplication::applicationDirPath();
        for (const QString& path : {programs + "/libkurovane_map.so", programs + "/../lib/kurovane/modules/libkurovane_map.so"}) {
            QLibrary library(path); // left loaded: the panels made live on
            if (const auto make = reinterpret_cast<MakePanel>(library.resolve("kurovane_map_panel")))
                return make;
        }
        return MakePanel(nullptr);
    }();
    return maker;
}

} // namespace

QWidget* MakeMapPanel(const QString& settingsPath, QWidget* parent)
{
    const MakePanel make = PanelMaker();
    return make ? make(settingsPath, parent) : nullptr;
}

} // namespace kurovane
