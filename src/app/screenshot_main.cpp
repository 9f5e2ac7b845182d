// Renders the main window into a PNG file: kurovane-screenshot [--running] FILE.png
// With --running the export is shown part-way through a long run, its progress in the strip.
#include "app/application.h"
#include "app/form_main.h"
#include "text/sjis.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool running = argc == 3 && std::strcmp(argv[1], "--running") == 0;
    if (argc != 2 && !running) {
        std::fprintf(stderr, "usage: kurovane-screenshot [--running] FILE.png\n");
        return 2;
    }
    kurovane::PrepareApplication(app);
    kurovane::TFormMain formMain;
    formMain.show();
    if (running) {
        using kurovane::CommandButton;
        formMain.SetButtonEnabled(CommandButton::Convert, false);
        formMain.SetButtonCaption(CommandButton::Convert, kurovane::Utf8ToSjis("変換中"));
        formMain.RunStarted(CommandButton::Convert);
        formMain.ShowBytes(CommandButton::Convert, int64_t{2400} << 10, int64_t{5800} << 10);
        formMain.ShowProgress(CommandButton::Convert, 41, 100);
        // The progress area appears once a run has lasted half a second.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 700)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QApplication::processEvents();
    return formMain.grab().save(QString::fromLocal8Bit(argv[argc - 1]), "PNG") ? 0 : 1;
}
