// Renders the main window as it starts, or the mail settings dialog over it, into a PNG file:
//   kurovane-screenshot FILE.png [--mail-settings]
#include "app/application.h"
#include "app/form_main.h"
#include "app/mail_settings_dialog.h"

#include <QApplication>
#include <QPixmap>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool dialog = argc == 3 && std::strcmp(argv[2], "--mail-settings") == 0;
    if (argc != 2 && !dialog) {
        std::fprintf(stderr, "usage: kurovane-screenshot FILE.png [--mail-settings]\n");
        return 2;
    }
    kurovane::PrepareApplication(app);
    kurovane::TFormMain formMain;
    formMain.show();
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
    return shown->grab().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
