// SPDX-License-Identifier: GPL-3.0-or-later
// Ends the program once the window has painted itself for the first time, so the process's run
// time is its time from start to a window on the screen.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>

class QuitOnFirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QApplication::quit);
        return false;
    }
};
