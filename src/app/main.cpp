// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "app/command_line.h"
#include "app/form_main.h"
#include "kurovane_config.h"
#include "model/messages.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>

// kurovane [FILE...]: files given run their command once the window is up.
int main(int argc, char** argv)
{
    using namespace kurovane;
    // Read before Qt starts, which needs a display and takes its own options out of argv.
    const WindowCommandLine line = ReadWindowCommandLine({argv + std::min(argc, 1), argv + argc});
    switch (line.action) {
    case WindowCommandLine::Action::Help:
        std::fputs(WindowUsage().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case WindowCommandLine::Action::Version:
        std::fputs("kurovane " KUROVANE_VERSION_STRING "\n", stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case WindowCommandLine::Action::Refuse:
        std::fprintf(stderr, "%s\n\n%s", MessageUtf8(msg::kCliUnknownOption, line.refused).c_str(),
                     WindowUsage().c_str());
        return 2;
    case WindowCommandLine::Action::Open:
        break;
    }

    QApplication app(argc, argv);
    PrepareApplication(app);
    TFormMain formMain;
    formMain.show();
    QStringList files;
    for (const std::string& file : line.files)
        files << QString::fromLocal8Bit(file);
    if (!files.isEmpty())
        QTimer::singleShot(0, &formMain, [&formMain, files] { formMain.OpenFiles(files); });
    return app.exec();
}
