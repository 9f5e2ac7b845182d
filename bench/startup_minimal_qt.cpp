// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the start-up benchmark: the least a Qt Widgets program does to show a window
// of the same size.
#include "quit_on_first_paint.h"

#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(385, 420);
    return ShowUntilFirstPaint(app, window, argc, argv);
}
