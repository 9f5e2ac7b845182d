// SPDX-License-Identifier: GPL-3.0-or-later
// Ends the program once the window has painted itself for the first time, so the process's run
// time is its time from start to a window on the screen.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

class QuitOnFirstPaint : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QApplication::quit);
        return false;
    }
};

// Shows the window and runs until its first paint; with "--grab FILE" as the arguments, saves its
// first frame as PNG instead, for comparing two windows' frames.
inline int ShowUntilFirstPaint(QApplication& app, QWidget& window, int argc, char** argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--grab") {
        window.show();
        QTimer::singleShot(0, [&window, file = QString::fromLocal8Bit(argv[2])] { window.grab().save(file, "PNG"); });
        QTimer::singleShot(0, &app, &QApplication::quit);
        return app.exec();
    }
    QuitOnFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return app.exec();
}
