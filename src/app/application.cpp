#include "app/application.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

namespace kurovane {
namespace {

// A map pin on a road-sign blue square.
QIcon ApplicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1f, 0x5f, 0xbf));
        painter.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        const qreal r = size * 0.22;
        const QPointF centre(size / 2.0, size * 0.4);
        QPainterPath pin;
        pin.addEllipse(centre, r, r);
        pin.moveTo(centre.x() - r * 0.8, centre.y() + r * 0.6);
        pin.lineTo(centre.x(), size * 0.88);
        pin.lineTo(centre.x() + r * 0.8, centre.y() + r * 0.6);
        painter.setBrush(QColor(0xe8, 0x30, 0x30));
        painter.drawPath(pin.simplified());
        painter.setBrush(Qt::white);
        painter.drawEllipse(centre, r * 0.4, r * 0.4);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

void PrepareApplication(QApplication& app)
{
    app.setApplicationName("Kurovane");
    app.setApplicationDisplayName("Kurovane");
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
