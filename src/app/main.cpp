#include "app/application.h"
#include "app/form_main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kurovane::PrepareApplication(app);
    kurovane::TFormMain formMain;
    formMain.show();
    return app.exec();
}
