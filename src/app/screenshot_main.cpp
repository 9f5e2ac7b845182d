// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the main window into a PNG file, or the mail settings dialog over it, or the list of what
// a sheet would make with its map (tiles from the settings file beside this program):
//   kurovane-screenshot [--running] FILE.png [--mail-settings]
//   kurovane-screenshot FILE.png --point-list SHEET [SHOWN]
// With --running the export is shown part-way through a long run, its progress in the strip. SHOWN
// is the path the list names for the sheet and its folder: a user's folder rather than the
// temporary one the sheet is read from.
#include "app/application.h"
#include "app/form_main.h"
#include "app/mail_settings_dialog.h"
#include "app/map/map_panel.h"
#include "app/map/map_view.h"
#include "app/point_list_dialog.h"
#include "app/qt_text.h"
#include "commands/create/creation_command.h"
#include "app/run_progress.h"

#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QTimer>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPushButton>
#include <cstdio>
#include <cstring>

namespace {

// The list a sheet handed to the program shows before anything is made, once the map's first
// screen of tiles is drawn (or after five seconds without them).
int GrabPointList(kurovane::TFormMain& formMain, const std::string& sheet, const std::string& shown,
                  const QString& file)
{
    using namespace kurovane;
    CreateJob job{sheet, std::make_shared<LiveCreationChoices>(formMain.CreationChoicesNow()), {}};
    job.lines = std::make_shared<CreationLines>();
    job.preview = true;
    ProgressSink quiet;
    const StopFlag stop{false};
    const CreationOutcome outcome = Run(job, quiet, stop);
    const PointListDialog::Creation creation{FromNativePath(shown), FromNativePath(PoixFolder(shown)),
                                             formMain.findChild<QComboBox*>("ComboBoxT")->currentText(),
                                             outcome.files};
    PointListDialog list(&formMain, job.lines, sheet, creation);
    QEventLoop drawn;
    QObject::connect(qobject_cast<MapPanel*>(list.Map())->View(), &MapView::ScreenComplete, &drawn, &QEventLoop::quit);
    QTimer::singleShot(5000, &drawn, &QEventLoop::quit);
    list.show();
    drawn.exec();
    return list.grab().save(file, "PNG") ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if ((argc == 4 || argc == 5) && std::strcmp(argv[2], "--point-list") == 0) {
        kurovane::PrepareApplication(app);
        kurovane::TFormMain formMain;
        formMain.show();
        return GrabPointList(formMain, argv[3], argv[argc - 1], QString::fromLocal8Bit(argv[1]));
    }
    const bool running = argc >= 3 && std::strcmp(argv[1], "--running") == 0;
    const bool dialog = std::strcmp(argv[argc - 1], "--mail-settings") == 0;
    const int fileArg = running ? 2 : 1;
    if (argc != 2 + (running ? 1 : 0) + (dialog ? 1 : 0)) {
        std::fprintf(stderr, "usage: kurovane-screenshot [--running] FILE.png [--mail-settings]\n"
                             "       kurovane-screenshot FILE.png --point-list SHEET [SHOWN]\n");
        return 2;
    }
    kurovane::PrepareApplication(app);
    kurovane::TFormMain formMain;
    formMain.show();
    if (running) {
        using kurovane::CommandButton;
        auto* button = formMain.findChild<QPushButton*>("ButtonC");
        button->setEnabled(false);
        button->setText(kurovane::Text(kurovane::msg::kButtonConverting));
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
