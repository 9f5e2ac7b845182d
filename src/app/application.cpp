// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "io/off_thread.h"
#include "kurovane_config.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>

#include <vector>

namespace kurovane {
namespace {

// The icon as rendered from its drawing at build time, at the sizes a window's own icon is shown
// (title bar, task bar, window switcher). Read as PNG with detection off: left to detect the
// format, Qt loads every image plugin (and libjpeg with one of them) at start-up to ask each first.
std::vector<QImage> ReadIconImages()
{
    std::vector<QImage> images;
    for (int size : {16, 24, 32, 48, 64, 128}) {
        QImageReader reader(QString(":/hicolor/%1x%1/apps/kurovane.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        images.push_back(reader.read());
    }
    return images;
}

// Gives the application its icon as the first window is shown, read on a worker meanwhile. By then
// the window's native surface exists: given earlier, Qt converts every size for the window system
// twice (as it makes the surface, then as the widget takes the icon). The pixels stay as read, not
// pre-multiplied: that is the form the window system takes, so they pass to it without a conversion.
class IconOnFirstShow : public QObject {
public:
    explicit IconOnFirstShow(QObject* parent)
        : QObject(parent), images_(ReadIconImages)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            qApp->removeEventFilter(this);
            QIcon icon;
            for (const QImage& image : images_.Take())
                icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
            QApplication::setWindowIcon(icon);
        }
        return false;
    }

private:
    OffThread<std::vector<QImage>> images_;
};

} // namespace

void PrepareApplication(QApplication& app)
{
    // No display name: Qt would append it to every window's title, where the caption must stand
    // alone; the application name stands in for it where one is shown (the report boxes).
    app.setApplicationName("Kurovane");
    // Ties the window to its desktop entry (the task bar's icon and name under Wayland).
    QGuiApplication::setDesktopFileName(KUROVANE_APP_ID);
    app.installEventFilter(new IconOnFirstShow(&app));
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
