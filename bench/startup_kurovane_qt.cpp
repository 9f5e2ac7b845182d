// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start (as in src/app/main.cpp), ending once the main window has painted.
//   bench_startup_kurovane_qt [--grab FILE]   (--grab: save the first frame as PNG and end)
#include "quit_on_first_paint.h"

#include "app/application.h"
#include "app/form_main.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kurovane::PrepareApplication(app);
    kurovane::TFormMain formMain;
    return ShowUntilFirstPaint(app, formMain, argc, argv);
}
