// Renders the main window, as it starts, into a PNG file: kurovane-screenshot FILE.png
#include "app/application.h"
#include "app/form_main.h"

#include <QApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kurovane-screenshot FILE.png\n");
        return 2;
    }
    kurovane::PrepareApplication(app);
    kurovane::TFormMain formMain;
    formMain.show();
    QApplication::processEvents();
    return formMain.grab().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
