// SPDX-License-Identifier: GPL-3.0-or-later
// Texts kept whole in their controls' fixed places: a text wider than its place is drawn narrower,
// never cut or wrapped. Shared with the start-up benchmark's window so both draw the same frame.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

#include <algorithm>

namespace kurovane {

// True when a text `needed` pixels wide goes into `room` narrowed by no more than a tenth, which
// leaves it as easy to read as it was: the faces the window is laid out for need no more.
inline bool NarrowingFits(int needed, int room)
{
    return needed * 10 <= room * 11;
}

// Narrows the control's font until the widest of texts fits room. A face far too wide for the
// place is narrowed as far as it takes: a squeezed text still reads, a cut one does not.
inline void NarrowToRoom(QWidget* control, int room, const QStringList& texts)
{
    QFont font = control->font();
    const auto widest = [&font, &texts] {
        const QFontMetrics metrics(font);
        int width = 0;
        for (const QString& text : texts)
            width = std::max(width, metrics.horizontalAdvance(text));
        return width;
    };
    const int needed = widest();
    if (needed <= room || room <= 0)
        return;
    // Whole percents, and advances that round: step down until the text is inside.
    const int stretch = font.stretch() > 0 ? font.stretch() : QFont::Unstretched;
    for (int narrower = std::max(1, stretch * room / needed); narrower >= 1; --narrower) {
        font.setStretch(narrower);
        if (widest() <= room)
            break;
    }
    control->setFont(font);
}

// A word-wrapping label meant to hold one line, its text narrowed to the place's width.
inline void FitOneLineLabel(QLabel* label, QRect place)
{
    label->setWordWrap(true);
    NarrowToRoom(label, place.width(), {label->text()});
    label->resize(place.width(), std::max(place.height(), label->heightForWidth(place.width())));
}

} // namespace kurovane
