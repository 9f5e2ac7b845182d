#include "app/application.h"

#include "kurovane_config.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

namespace kurovane {
namespace {

// The icon as rendered from its drawing at build time, every size the desktop may ask for. Read
// as PNG with detection off: left to detect the format, Qt loads every image plugin (and libjpeg
// with one of them) at start-up to ask each first.
QIcon ApplicationIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImageReader reader(QString(":/hicolor/%1x%1/apps/kurovane.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

} // namespace

void PrepareApplication(QApplication& app)
{
    // No display name: Qt would append it to every window's title, where the caption must stand
    // alone; the application name stands in for it where one is shown (the report boxes).
    app.setApplicationName("Kurovane");
    // Ties the window to its desktop entry (the task bar's icon and name under Wayland).
    QGuiApplication::setDesktopFileName(KUROVANE_APP_ID);
    app.setWindowIcon(ApplicationIcon());
    // The controls stand at fixed pixel places; the classic style's narrow frames and margins keep
    // every caption and item inside them, where a desktop theme's wider ones would cut them off.
    if (QStyle* style = QStyleFactory::create("Windows"))
        QApplication::setStyle(style);
    // The window speaks Japanese whatever the desktop's language, so Qt's own buttons do too.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* translator = new QTranslator(&app);
    if (translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace kurovane
