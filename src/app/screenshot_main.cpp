// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the main window into a PNG file, or the mail settings dialog over it:
//   kurovane-screenshot [--running] FILE.png [--mail-settings]
// With --running the export is shown part-way through a long run, its progress in the strip.
#include "app/application.h"
#include "app/form_main.h"
#include "app/mail_settings_dialog.h"
#include "app/run_progress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool running = argc >= 3 && std::strcmp(argv[1], "--running") == 0;
    const bool dialog = std::strcmp(argv[argc - 1], "--mail-settings") == 0;
    const int fileArg = running ? 2 : 1;
    if (argc != 2 + (running ? 1 : 0) + (dialog ? 1 : 0)) {
        std::fprintf(stderr, "usage: kurovane-screenshot [--running] FILE.png [--mail-settings]\n");
        return 2;
    }
    kurovane::PrepareApplication(app);
    kurovane::TFormMain formMain;
    formMain.show();
    if (running) {
        using kurovane::CommandButton;
        auto* button = formMain.findChild<QPushButton*>("ButtonC");
        button->setEnabled(false);
        button->setText(QString::fromUtf8("変換中"));
        auto* progress = formMain.findChild<kurovane::RunProgress*>("ProgressR");
        progress->Started(CommandButton::Convert);
        progress->SetBytes(CommandButton::Convert, int64_t{2400} << 10, int64_t{5800} << 10);
        progress->SetUnits(CommandButton::Convert, 41, 100);
        // The progress area appears once a run has lasted half a second.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 700)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QApplication::processEvents();
    QWidget* shown = &formMain;
    // An example account: the dialog as a user behind port-25 blocking fills it in.
    kurovane::MailSettingsValues values;
    values.port = 587;
    values.security = "starttls";
    values.user = "driver@example.jp";
    values.password = "password";
    values.domain = "navi.example";
    kurovane::MailSettingsDialog settings(&formMain, values, true);
    if (dialog) {
        settings.show();
        QApplication::processEvents();
        shown = &settings;
    }
    return shown->grab().save(QString::fromLocal8Bit(argv[fileArg]), "PNG") ? 0 : 1;
}
