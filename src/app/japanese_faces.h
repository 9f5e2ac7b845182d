// SPDX-License-Identifier: GPL-3.0-or-later
// The Japanese faces the window's texts are drawn in: those fontconfig lists, and the choice among
// them by how well the window's texts fit their places.
#pragma once

#include <QFont>
#include <QStringList>

#include <functional>
#include <vector>

namespace kurovane {

// The proportional and the monospaced faces, by name, that have the Japanese characters, each in
// order of preference: the faces the window is laid out for first, then the others by name.
struct JapaneseFaces {
    QStringList proportional, monospaced;
};

// Starts the search on a worker thread; called first thing in main(). Fontconfig reads its
// configuration and caches on its first query, several milliseconds the window would otherwise
// wait for; begun before QApplication, they pass while Qt connects to the display.
void StartJapaneseFaceSearch();

// The started search's result, or a search made now when none was started.
JapaneseFaces FindJapaneseFaces();

// A text the window shows and the width its control leaves it.
struct TextInRoom {
    QString text;
    int room = 0;
};

// The first of faces whose font (as fontWith makes it) draws every text within its room, a text
// narrowed by no more than a tenth counting as within; when none does, the face whose texts run
// past their rooms by the fewest pixels, summed. Empty when faces is.
QString ChooseFace(const QStringList& faces, const std::function<QFont(const QString&)>& fontWith,
                   const std::vector<TextInRoom>& texts);

} // namespace kurovane
