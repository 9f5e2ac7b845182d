// SPDX-License-Identifier: GPL-3.0-or-later
// The map beside the point list, on tiles from a local server: markers at their Web Mercator
// pixels, selection both ways, the disk cache, the map without a network, and servers that send
// too much, too slowly or what they say they do not. Every test checks that nothing was asked of
// any host but the loopback.
#include "app/map/map_panel.h"
#include "app/map/map_view.h"
#include "app/map/tile_loader.h"
#include "app/map/tile_sources.h"
#include "kurovane_config.h"
#include "model/datum_shift.h"
#include "model/messages.h"
#include "temp_dir.h"
#include "tile_test_server.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

using namespace kurovane;

namespace {

// Loopback goes direct; any other host is recorded and sent to a proxy that is not there.
class LoopbackOnly : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        if (query.peerHostName() == "127.0.0.1")
            return {QNetworkProxy::NoProxy};
        elsewhere << query.url().toString();
        return {QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", 9)};
    }
    QStringList elsewhere;
};

// The Web Mercator unit square, worked out here on its own.
QPointF Unit(double lon, double lat)
{
    const double phi = lat * std::numbers::pi / 180;
    return {(lon + 180) / 360, (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2};
}

double World(int zoom)
{
    return 256.0 * std::pow(2.0, zoom);
}

QPointF Corner(const MapView& view)
{
    const QPointF center = view.CenterLonLat();
    return Unit(center.x(), center.y()) * World(view.Zoom()) - QPointF(view.width() / 2.0, view.height() / 2.0);
}

QPointF ExpectedPixel(const MapView& view, double lon, double lat)
{
    return Unit(lon, lat) * World(view.Zoom()) - Corner(view);
}

const QColor kMarker(0xd9, 0x30, 0x25);
const QColor kSelected(0x1a, 0x5f, 0xd6);

bool Near(QRgb pixel, const QColor& colour)
{
    return std::abs(qRed(pixel) - colour.red()) <= 3 && std::abs(qGreen(pixel) - colour.green()) <= 3 &&
           std::abs(qBlue(pixel) - colour.blue()) <= 3;
}

// The middle of the pixels of that colour within 15 pixels of a place.
std::optional<QPointF> BlobCentre(const QImage& image, const QPointF& around, const QColor& colour)
{
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int y = static_cast<int>(around.y()) - 15; y <= static_cast<int>(around.y()) + 15; ++y)
        for (int x = static_cast<int>(around.x()) - 15; x <= static_cast<int>(around.x()) + 15; ++x)
            if (image.rect().contains(x, y) && Near(image.pixel(x, y), colour)) {
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++count;
            }
    if (count == 0)
        return std::nullopt;
    return QPointF(sumX / count, sumY / count);
}

// The server paints each tile in a colour of its own; every tile on screen shows its colour.
bool TilesDrawn(MapView& view)
{
    const QImage image = view.grab().toImage();
    const QPointF corner = Corner(view);
    const int zoom = view.Zoom();
    for (int y = static_cast<int>(std::floor(corner.y() / 256)); y * 256 < corner.y() + view.height(); ++y)
        for (int x = static_cast<int>(std::floor(corner.x() / 256)); x * 256 < corner.x() + view.width(); ++x) {
            const QRectF shown = QRectF(QPointF(x * 256, y * 256) - corner, QSizeF(256, 256)) & QRectF(view.rect());
            if (shown.width() < 8 || shown.height() < 8)
                continue;
            const QColor expected((x % 16) * 16, (y % 16) * 16, zoom * 12);
            if (!Near(image.pixel(shown.center().toPoint()), expected))
                return false;
        }
    return true;
}

} // namespace

class MapTest : public QObject {
    Q_OBJECT

private:
    LoopbackOnly* proxies_ = nullptr;
    std::unique_ptr<TempDir> dir_;

    QString Settings(const std::string& bytes)
    {
        return QString::fromStdString(dir_->Write("kurovane.ini", bytes));
    }

    QString SettingsFor(const test::TileTestServer& server)
    {
        return Settings("[Map]\r\nTILES=" + server.Template() + "\r\nSOURCE=custom\r\n");
    }

    // The server's tiles drawn once and then stale (past their max-age of a second), the server
    // stopped: `panel` shows them from the disk cache, with the offline line.
    void ShowStaleTilesOffline(test::TileTestServer& server, std::unique_ptr<MapPanel>& panel)
    {
        const QString settings = SettingsFor(server);
        panel = Shown(settings);
        QVERIFY(QTest::qWaitFor([&] { return TilesDrawn(*panel->View()); }, 5000));
        panel.reset();
        server.Stop();
        // Qt's cache counts a tile's age in whole seconds.
        QTest::qWait(2100);
        panel = Shown(settings);
        QVERIFY(QTest::qWaitFor([&] { return TilesDrawn(*panel->View()); }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return panel->findChild<QLabel*>("mapOffline")->isVisible(); }, 5000));
    }

    static std::unique_ptr<MapPanel> Shown(const QString& settings, const QList<QPointF>& points = {})
    {
        auto panel = std::make_unique<MapPanel>(settings);
        panel->resize(512, 384);
        panel->SetPoints(points);
        panel->show();
        if (!QTest::qWaitForWindowExposed(panel.get()))
            qFatal("the map was not shown");
        return panel;
    }

private slots:
    void initTestCase()
    {
        proxies_ = new LoopbackOnly;
        QNetworkProxyFactory::setApplicationProxyFactory(proxies_);
    }

    void init()
    {
        dir_ = std::make_unique<TempDir>();
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(dir_->Path("cache")));
    }

    void cleanup()
    {
        QCOMPARE(proxies_->elsewhere, QStringList());
        dir_.reset();
    }

    void sourcesTakenFromSettings_data()
    {
        QTest::addColumn<QString>("tiles");
        QTest::addColumn<bool>("listed");
        QTest::newRow("http") << "http://tiles.test/{z}/{x}/{y}.png" << true;
        QTest::newRow("https, blanks around") << "  https://tiles.test/t?z={z}&x={x}&y={y} " << true;
        QTest::newRow("no {y}") << "https://tiles.test/{z}/{x}.png" << false;
        QTest::newRow("ftp") << "ftp://tiles.test/{z}/{x}/{y}.png" << false;
        QTest::newRow("a file") << "file:///tmp/{z}/{x}/{y}.png" << false;
        QTest::newRow("no host") << "http:///{z}/{x}/{y}.png" << false;
        QTest::newRow("empty") << "" << false;
    }

    void sourcesTakenFromSettings()
    {
        QFETCH(QString, tiles);
        QFETCH(bool, listed);
        const QList<TileSource> sources = TileSources(tiles);
        QCOMPARE(sources.size(), listed ? 3 : 2);
        QCOMPARE(sources[0].urlTemplate, "https://cyberjapandata.gsi.go.jp/xyz/std/{z}/{x}/{y}.png");
        QCOMPARE(sources[0].attribution, "出典：国土地理院");
        QCOMPARE(sources[1].attribution, "© OpenStreetMap contributors");
        if (listed)
            QCOMPARE(sources[2].urlTemplate, tiles.trimmed());
    }

    // Made and given points but never shown, the panel asks nothing of any network, nor sets one up;
    // its settings file is left as it was until the user chooses a source on the map.
    void nothingBeforeShownAndOnlyChoicesWritten()
    {
        const std::string bytes = "[Map]\r\nTILES=http://127.0.0.1:9/{z}/{x}/{y}.png\r\n";
        const QString settings = Settings(bytes);
        {
            MapPanel panel(settings);
            panel.SetPoints({{139.7671, 35.6812}});
            QTest::qWait(50);
            QCOMPARE(panel.findChild<QNetworkAccessManager*>(), nullptr);
            QCOMPARE(dir_->Read("kurovane.ini"), bytes);

            auto* list = panel.findChild<QComboBox*>("mapSource");
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->currentIndex(), 0);
            list->setCurrentIndex(2);
            emit list->activated(2);
        }
        QCOMPARE(dir_->Read("kurovane.ini"), bytes + "SOURCE=custom\r\n");
        MapPanel again(settings);
        QCOMPARE(again.findChild<QComboBox*>("mapSource")->currentIndex(), 2);
    }

    // The first screen's tiles come from the server with the program's User-Agent; a second
    // opening takes them from the disk cache without asking again.
    void tilesFromServerThenFromDiskCache()
    {
        test::TileTestServer server(dir_->Path("server"));
        const QString settings = SettingsFor(server);
        {
            auto panel = Shown(settings);
            QVERIFY(QTest::qWaitFor([&] { return TilesDrawn(*panel->View()); }, 5000));
        }
        const auto requests = server.Requests();
        QVERIFY(!requests.empty());
        for (const auto& request : requests)
            QCOMPARE(request.userAgent, "Kurovane/" KUROVANE_VERSION_STRING);

        auto panel = Shown(settings);
        QVERIFY(QTest::qWaitFor([&] { return TilesDrawn(*panel->View()); }, 5000));
        QCOMPARE(server.Requests().size(), requests.size());
    }

    // Each marker at its point's Web Mercator pixel at zoom 16, a Tokyo Datum point at its WGS84
    // place (the caller shifts it), and a row without a position drawn nowhere.
    void markersAtTheirPixels()
    {
        test::TileTestServer server(dir_->Path("server"));
        double tokyoLon = 139.7487, tokyoLat = 35.6553;
        const QPointF tokyoAsRead(tokyoLon, tokyoLat);
        ShiftDatum(tokyoLon, tokyoLat, TokyoToWgs84);
        const QList<QPointF> points = {{139.7510, 35.6590}, {NAN, NAN}, {tokyoLon, tokyoLat}, {139.7440, 35.6550}};
        auto panel = Shown(SettingsFor(server), points);
        MapView& view = *panel->View();
        view.CenterOn(139.7471, 35.6569);
        view.SetZoom(16);
        QCOMPARE(view.Zoom(), 16);
        QVERIFY(QTest::qWaitFor([&] { return TilesDrawn(view); }, 5000));

        const QImage image = view.grab().toImage();
        for (const QPointF& point : {points[0], points[2], points[3]}) {
            const QPointF expected = ExpectedPixel(view, point.x(), point.y());
            QVERIFY(view.rect().contains(expected.toPoint()));
            const std::optional<QPointF> drawn = BlobCentre(image, expected, kMarker);
            QVERIFY2(drawn, qPrintable(QString("no marker near %1,%2").arg(expected.x()).arg(expected.y())));
            QVERIFY2(std::abs(drawn->x() - expected.x()) <= 1 && std::abs(drawn->y() - expected.y()) <= 1,
                     qPrintable(QString("marker at %1,%2 for %3,%4")
                                    .arg(drawn->x()).arg(drawn->y()).arg(expected.x()).arg(expected.y())));
        }
        const QPointF unshifted = ExpectedPixel(view, tokyoAsRead.x(), tokyoAsRead.y());
        QVERIFY(view.rect().contains(unshifted.toPoint()));
        QVERIFY(!BlobCentre(image, unshifted, kMarker));
    }

    // Given before the panel is shown, the points are all on the first screen, closely framed.
    void fitsAllPointsWhenShown()
    {
        test::TileTestServer server(dir_->Path("server"));
        const QList<QPointF> points = {{139.7671, 35.6812}, {NAN, NAN}, {135.4959, 34.7025}};
        auto panel = Shown(SettingsFor(server), points);
        MapView& view = *panel->View();
        QVERIFY(view.Zoom() >= 6);
        const QImage image = view.grab().toImage();
        for (const QPointF& point : {points[0], points[2]}) {
            const QPointF expected = ExpectedPixel(view, point.x(), point.y());
            QVERIFY(view.rect().adjusted(10, 10, -10, -10).contains(expected.toPoint()));
            QVERIFY(BlobCentre(image, expected, kMarker));
        }
        // One zoom closer and they would not fit.
        const QPointF span = Unit(points[0].x(), points[0].y()) - Unit(points[2].x(), points[2].y());
        QVERIFY(std::abs(span.x()) * World(view.Zoom() + 1) > view.width() - 48 ||
                std::abs(span.y()) * World(view.Zoom() + 1) > view.height() - 48);
    }

    // Selecting a row highlights its marker in the middle of the map; clicking a marker reports
    // its row, and a click beside every marker or a drag reports none.
    void selectionBothWays()
    {
        test::TileTestServer server(dir_->Path("server"));
        const QList<QPointF> points = {{139.7671, 35.6812}, {139.7690, 35.6825}, {139.7650, 35.6800}};
        auto panel = Shown(SettingsFor(server), points);
        MapView& view = *panel->View();
        QSignalSpy clicked(panel.get(), &MapPanel::PointClicked);

        view.SetZoom(16);
        panel->SelectPoint(2);
        QCOMPARE(view.CenterLonLat().x(), points[2].x());
        QVERIFY(std::abs(view.CenterLonLat().y() - points[2].y()) < 1e-9);
        QImage image = view.grab().toImage();
        const QPointF middle(view.width() / 2.0, view.height() / 2.0);
        QVERIFY(Near(image.pixel(middle.toPoint()), kSelected));
        const QPointF other = ExpectedPixel(view, points[0].x(), points[0].y());
        QVERIFY(BlobCentre(image, other, kMarker));
        QVERIFY(!BlobCentre(image, other, kSelected));

        QTest::mouseClick(&view, Qt::LeftButton, {}, (other + QPointF(3, -2)).toPoint());
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.takeFirst().at(0).toInt(), 0);
        QTest::mouseClick(&view, Qt::LeftButton, {}, (other + QPointF(30, 30)).toPoint());
        QCOMPARE(clicked.size(), 0);

        const QPointF before = view.CenterLonLat();
        QTest::mousePress(&view, Qt::LeftButton, {}, other.toPoint());
        QTest::mouseMove(&view, (other + QPointF(40, 25)).toPoint());
        QTest::mouseRelease(&view, Qt::LeftButton, {}, (other + QPointF(40, 25)).toPoint());
        QCOMPARE(clicked.size(), 0);
        QVERIFY(view.CenterLonLat().x() < before.x());
        QVERIFY(view.CenterLonLat().y() > before.y());
        QVERIFY(QTest::qWaitFor([&] { return TilesDrawn(view); }, 5000));
    }

    // The wheel zooms about the place under the pointer, the keys about the middle, each within
    // the zooms the source offers.
    void zoomByWheelAndKeys()
    {
        test::TileTestServer server(dir_->Path("server"));
        auto panel = Shown(SettingsFor(server), {{139.7671, 35.6812}});
        MapView& view = *panel->View();
        view.SetZoom(10);
        const QPoint pointer(100, 300);
        const QPointF before = Unit(view.CenterLonLat().x(), view.CenterLonLat().y()) +
                               (QPointF(pointer) - QPointF(view.width() / 2.0, view.height() / 2.0)) / World(10);
        QWheelEvent wheel(pointer, view.mapToGlobal(pointer), {}, {0, 240}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
        QCOMPARE(view.Zoom(), 12);
        const QPointF center = Unit(view.CenterLonLat().x(), view.CenterLonLat().y());
        const QPointF after = center + (QPointF(pointer) - QPointF(view.width() / 2.0, view.height() / 2.0)) / World(12);
        QVERIFY(std::abs(after.x() - before.x()) * World(12) < 0.5 && std::abs(after.y() - before.y()) * World(12) < 0.5);

        QTest::keyClick(&view, Qt::Key_Minus);
        QCOMPARE(view.Zoom(), 11);
        QCOMPARE(Unit(view.CenterLonLat().x(), view.CenterLonLat().y()), center);
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(&view, Qt::Key_Plus);
        QCOMPARE(view.Zoom(), 18);
        view.SetZoom(-3);
        QCOMPARE(view.Zoom(), 0);
    }

    // Zooming past a screen still loading drops its queued tiles: only those already asked for
    // were fetched, never more than a few at a time.
    void tilesNoLongerShownAreDropped()
    {
        test::TileTestServer server(dir_->Path("server"), {.delay = 0.3});
        MapPanel panel(SettingsFor(server));
        panel.resize(1024, 768);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        MapView& view = *panel.View();
        QCOMPARE(view.Zoom(), 5);
        view.SetZoom(12);
        QVERIFY(QTest::qWaitFor([&] { return TilesDrawn(view); }, 10000));
        int atFive = 0;
        for (const auto& request : server.Requests())
            atFive += request.tile.starts_with("5/");
        QVERIFY(atFive > 0);
        QVERIFY2(atFive <= 6, qPrintable(QString::number(atFive)));
    }

    // A picture far larger than a tile is refused, once, and never decoded at its size (where its
    // header says less, Qt's decoder refuses it at its allocation): the coarser zoom's tile stands
    // in. The server lets nothing be cached, so each asking reaches it.
    void hostileTilesRefusedOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("headerLies");
        QTest::newRow("a PNG of 1024 pixels") << "large" << false;
        QTest::newRow("an ICO whose directory says 16x16, holding 5000x5000") << "ico" << true;
    }

    void hostileTilesRefusedOnce()
    {
        QFETCH(QString, kind);
        QFETCH(bool, headerLies);
        if (headerLies)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("allocation limit"));
        test::TileTestServer server(dir_->Path("server"), {.maxAge = 0, .odd = {{6, kind.toStdString()}}});
        auto panel = Shown(SettingsFor(server));
        MapView& view = *panel->View();
        QSignalSpy loaded(view.findChild<TileLoader*>(), &TileLoader::Loaded);
        QVERIFY(QTest::qWaitFor([&] { return TilesDrawn(view); }, 5000));
        QSignalSpy answered(view.findChild<QNetworkAccessManager*>(), &QNetworkAccessManager::finished);
        view.SetZoom(6);
        QVERIFY(QTest::qWaitFor([&] { return answered.size() >= 6; }, 15000));
        QTest::qWait(100);
        const int once = server.RequestsAtZoom(6);
        for (int i = 0; i < 3; ++i) {
            view.repaint();
            QTest::qWait(50);
        }
        QCOMPARE(server.RequestsAtZoom(6), once);
        for (const QList<QVariant>& tile : loaded)
            QVERIFY(tile.at(1).value<QImage>().width() <= 512 && tile.at(1).value<QImage>().height() <= 512);
        const QRgb middle = view.grab().toImage().pixel(view.width() / 2, view.height() / 2);
        QCOMPARE(qBlue(middle), 5 * 12);
    }

    // A body that never ends is cut near the loader's bound, its connection closed, and the tile
    // not asked for again.
    void endlessTileCutAtItsBound()
    {
        test::TileTestServer server(dir_->Path("server"), {.odd = {{6, "endless"}}});
        TileLoader loader;
        QSignalSpy loaded(&loader, &TileLoader::Loaded);
        const QString tiles = QString::fromStdString(server.Template());
        loader.Want(tiles, {{6, 56, 25}});
        QVERIFY(QTest::qWaitFor([&] { return !server.EndlessBodiesCut().empty(); }, 10000));
        const long long sent = server.EndlessBodiesCut().front();
        QVERIFY2(sent < 32ll * 1024 * 1024, qPrintable(QString("%1 bytes sent").arg(sent)));
        loader.Want(tiles, {{6, 56, 25}});
        QTest::qWait(200);
        QCOMPARE(server.RequestsAtZoom(6), 1);
        QCOMPARE(loaded.size(), 0);
    }

    // Tiles that come a byte at a time are dropped at the deadline, which frees their slots for the
    // next ones, and count as a server not reached.
    void tricklingTilesDroppedAtTheDeadline()
    {
        test::TileTestServer server(dir_->Path("server"), {.odd = {{6, "trickle"}}, .trickleEvery = 0.1});
        TileLoader loader(nullptr, 600);
        QSignalSpy reached(&loader, &TileLoader::Reached);
        QList<TileId> tiles;
        for (int x = 0; x < 9; ++x)
            tiles.append({6, 50 + x, 25});
        loader.Want(QString::fromStdString(server.Template()), tiles);
        QVERIFY(QTest::qWaitFor([&] { return server.RequestsAtZoom(6) == 9; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return !reached.isEmpty(); }, 2000));
        QCOMPARE(reached.first().at(0).toBool(), false);
    }

    // Without a server the map says so in one line, and still shows the markers.
    void withoutNetworkSaysSoInOneLine()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const int port = closed.serverPort();
        closed.close();
        const QString settings =
            Settings("[Map]\r\nTILES=http://127.0.0.1:" + std::to_string(port) + "/{z}/{x}/{y}.png\r\nSOURCE=custom\r\n");
        auto panel = Shown(settings, {{139.7671, 35.6812}});
        auto* line = panel->findChild<QLabel*>("mapOffline");
        QVERIFY(QTest::qWaitFor([&] { return line->isVisible(); }, 5000));
        QCOMPARE(line->text().toStdString(), MessageUtf8(msg::kMapOffline));
        QVERIFY(line->height() < 2 * line->fontMetrics().height());
        MapView& view = *panel->View();
        QVERIFY(BlobCentre(view.grab().toImage(), ExpectedPixel(view, 139.7671, 35.6812), kMarker));
    }

    // A tile past its max-age is still shown when its server cannot be reached.
    void staleTilesServedOffline()
    {
        test::TileTestServer server(dir_->Path("server"), test::TileServerOptions{.maxAge = 1});
        std::unique_ptr<MapPanel> panel;
        ShowStaleTilesOffline(server, panel);
    }

    // The offline line goes as soon as a pan finds the server back: the tiles on screen, stale ones
    // from the disk cache, are asked again at once, and one revalidated (304) counts as reached.
    void offlineLineGoesOnAPanOnceTheServerIsBack_data()
    {
        QTest::addColumn<bool>("etag");
        QTest::newRow("tiles sent again") << false;
        QTest::newRow("tiles revalidated") << true;
    }

    void offlineLineGoesOnAPanOnceTheServerIsBack()
    {
        QFETCH(bool, etag);
        auto server = std::make_unique<test::TileTestServer>(dir_->Path("server"),
                                                             test::TileServerOptions{.maxAge = 1, .etag = etag});
        const int port = server->Port();
        std::unique_ptr<MapPanel> panel;
        ShowStaleTilesOffline(*server, panel);
        if (QTest::currentTestFailed())
            return;
        MapView& view = *panel->View();
        auto* line = panel->findChild<QLabel*>("mapOffline");

        server = std::make_unique<test::TileTestServer>(dir_->Path("server again"),
                                                        test::TileServerOptions{.maxAge = 1, .etag = etag, .port = port});
        // Far short of a tile, so no tile comes on screen that was not there.
        const QPoint from(view.width() / 2, view.height() / 2);
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QTest::mouseMove(&view, from + QPoint(12, 0));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, from + QPoint(12, 0));
        QVERIFY(QTest::qWaitFor([&] { return !line->isVisible(); }, 5000));
        const auto requests = server->Requests();
        QVERIFY(!requests.empty());
        if (etag)
            QVERIFY(std::all_of(requests.begin(), requests.end(), [](const auto& r) { return !r.ifNoneMatch.empty(); }));
    }

    // A choice of source the settings file cannot keep (a folder stands in its place here, since
    // root may write anywhere) is still used, and the map says in one line that it was not kept.
    void sourceChoiceNotSavedSaysSo()
    {
        const QString settings = QString::fromStdString(dir_->Path("kurovane.ini"));
        QVERIFY(QDir().mkpath(settings));
        MapPanel panel(settings);
        auto* line = panel.findChild<QLabel*>("mapSourceNotSaved");
        QVERIFY(line);
        QVERIFY(line->isHidden());
        auto* list = panel.findChild<QComboBox*>("mapSource");
        list->setCurrentIndex(1);
        emit list->activated(1);
        QVERIFY(!line->isHidden());
        QCOMPARE(line->text().toStdString(), MessageUtf8(msg::kMapSourceNotSaved));
        QVERIFY(!line->text().contains('\n'));
    }

    // From the map, Tab goes to the zoom buttons and on to the source list.
    void tabReachesEveryControl()
    {
        auto panel = Shown(Settings("[Map]\r\nTILES=http://127.0.0.1:9/{z}/{x}/{y}.png\r\nSOURCE=custom\r\n"));
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel.get()));
        panel->View()->setFocus();
        for (QWidget* control : QList<QWidget*>{panel->findChild<QToolButton*>("mapZoomIn"),
                                                panel->findChild<QToolButton*>("mapZoomOut"),
                                                panel->findChild<QComboBox*>("mapSource")}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), control);
        }
    }
};

QTEST_MAIN(MapTest)
#include "map_test.moc"
