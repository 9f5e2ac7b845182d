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

// Asked on the thread that runs the window: fontconfig's first query loads its configuration, and
// two threads loading it at once (this one and Qt's) corrupt its shared state.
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
