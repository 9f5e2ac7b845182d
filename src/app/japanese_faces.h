// SPDX-License-Identifier: GPL-3.0-or-later
// The Japanese faces the window's texts are drawn in, as fontconfig lists them.
#pragma once

#include <QString>

namespace kurovane {

// The first proportional and the first monospaced face, by name, that have the Japanese
// characters.
struct JapaneseFaces {
    QString proportional, monospaced;
};

// Starts the search on a worker thread; called first thing in main(). Fontconfig reads its
// configuration and caches on its first query, several milliseconds the window would otherwise
// wait for; begun before QApplication, they pass while Qt connects to the display.
void StartJapaneseFaceSearch();

// The started search's result, or a search made now when none was started.
JapaneseFaces FindJapaneseFaces();

} // namespace kurovane
