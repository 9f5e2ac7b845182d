// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "app/form_main.h"
#include "app/japanese_faces.h"

#include <QApplication>
#include <QTimer>

// kurovane [FILE...]: files given run their command once the window is up.
int main(int argc, char** argv)
{
    kurovane::StartJapaneseFaceSearch();
    QApplication app(argc, argv);
    kurovane::PrepareApplication(app);
    kurovane::TFormMain formMain;
    formMain.show();
    const QStringList files = QApplication::arguments().mid(1);
    if (!files.isEmpty())
        QTimer::singleShot(0, &formMain, [&formMain, files] { formMain.OpenFiles(files); });
    return app.exec();
}
