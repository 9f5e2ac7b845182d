// SPDX-License-Identifier: GPL-3.0-or-later
// A word-wrapping label meant to hold one line, shared with the start-up benchmark's window so
// both draw the same frame.
#pragma once

#include <QLabel>

#include <algorithm>

namespace kurovane {

// Where this machine's font runs a little wider than the place, the glyphs are narrowed to fit
// rather than wrapping a last character; a text far too long still wraps and grows downwards.
inline void FitOneLineLabel(QLabel* label, QRect place)
{
    label->setWordWrap(true);
    const int needed = label->fontMetrics().horizontalAdvance(label->text());
    if (needed > place.width() && needed * 10 <= place.width() * 11) {
        QFont narrower = label->font();
        narrower.setStretch(place.width() * 100 / needed);
        label->setFont(narrower);
    }
    label->resize(place.width(), std::max(place.height(), label->heightForWidth(place.width())));
}

} // namespace kurovane
