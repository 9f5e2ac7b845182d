// SPDX-License-Identifier: GPL-3.0-or-later
// The point list with its map, from opening the list to the first screen of tiles drawn; with
// --pan N the map then moves a screen at a time, each drawn whole before the next, until N different
// tiles have been on screen. Prints the milliseconds to the first screen (and the panning's).
// With --hold MS it instead zooms in once (to 16, where a hostile server's tiles wait) and stays
// MS milliseconds, printing how long the window thread was busy and how long an event waited.
//   bench_map_tiles_qt --settings FILE [--pan N | --hold MS]      (tiles from the settings'
//   "Map"/"TILES"; FILE becomes this program's own settings file)
#include "app/form_main.h"
#include "app/map/map_panel.h"
#include "app/point_list_dialog.h"
#include "app/map/map_view.h"
#include "app/map/web_mercator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <ctime>

using namespace kurovane;

namespace {

qint64 CpuMs(clockid_t clock)
{
    timespec time{};
    clock_gettime(clock, &time);
    return time.tv_sec * 1000 + time.tv_nsec / 1'000'000;
}

// From now for holdMs: every 10 ms the window thread notes its own processor time and how late the
// tick came; at the end it prints when it was last busy (a tenth of a second in which it used more
// than a quarter of it), its processor time before and after that, the longest an event waited,
// and what the other threads (Qt's network thread) used.
void Hold(QApplication& app, int holdMs)
{
    struct Sample {
        qint64 at, windowCpu;
    };
    auto samples = std::make_shared<QList<Sample>>();
    auto clock = std::make_shared<QElapsedTimer>();
    auto longestWait = std::make_shared<qint64>(0);
    const qint64 processAtStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
    const qint64 windowAtStart = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    clock->start();
    auto* tick = new QTimer(&app);
    tick->setTimerType(Qt::PreciseTimer);
    QObject::connect(tick, &QTimer::timeout, &app, [=, &app] {
        const qint64 now = clock->elapsed();
        if (!samples->isEmpty())
            *longestWait = std::max(*longestWait, now - samples->last().at - 10);
        samples->append({now, CpuMs(CLOCK_THREAD_CPUTIME_ID) - windowAtStart});
        if (now < holdMs)
            return;
        tick->stop();
        // Windows of at least a tenth of a second (one late tick may make one alone).
        qint64 busyUntil = 0, cpuUntil = 0;
        for (qsizetype from = 0, to = 1; to < samples->size(); ++to) {
            const Sample& a = (*samples)[from];
            const Sample& b = (*samples)[to];
            if (b.at - a.at < 100 && to + 1 < samples->size())
                continue;
            if ((b.windowCpu - a.windowCpu) * 4 > b.at - a.at) {
                busyUntil = b.at;
                cpuUntil = b.windowCpu;
            }
            from = to;
        }
        const qint64 windowCpu = samples->last().windowCpu;
        std::printf("window thread busy until %lld ms after the zoom (%lld ms of processor time), then %lld ms of "
                    "processor time over %lld ms; longest wait for an event %lld ms; other threads %lld ms of "
                    "processor time\n",
                    static_cast<long long>(busyUntil), static_cast<long long>(cpuUntil),
                    static_cast<long long>(windowCpu - cpuUntil), static_cast<long long>(now - busyUntil),
                    static_cast<long long>(*longestWait),
                    static_cast<long long>(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processAtStart - windowCpu));
        QTimer::singleShot(0, &app, &QApplication::quit);
    });
    tick->start(10);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString settings;
    int panTiles = 0;
    int holdMs = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (QByteArray(argv[i]) == "--settings")
            settings = QString::fromLocal8Bit(argv[i + 1]);
        else if (QByteArray(argv[i]) == "--pan")
            panTiles = std::atoi(argv[i + 1]);
        else if (QByteArray(argv[i]) == "--hold")
            holdMs = std::atoi(argv[i + 1]);
    }
    if (settings.isEmpty()) {
        std::fprintf(stderr, "usage: %s --settings FILE [--pan N | --hold MS]\n", argv[0]);
        return 2;
    }
    QFile::remove(SettingsFilePath());
    if (!QFile::copy(settings, SettingsFilePath())) {
        std::fprintf(stderr, "cannot copy the settings to %s\n", qPrintable(SettingsFilePath()));
        return 2;
    }
    // A day's list: points around Tokyo Station.
    auto lines = std::make_shared<CreationLines>();
    for (const auto& [longitude, latitude] : {std::pair{139.7671, 35.6812}, {139.7454, 35.6586}, {139.7745, 35.6840},
                                             {139.7006, 35.6896}}) {
        CreationLine& line = lines->emplace_back();
        line.line = static_cast<int64_t>(lines->size());
        line.result = LineResult::Created;
        line.file = static_cast<int>(lines->size());
        line.longitude = longitude;
        line.latitude = latitude;
    }

    QElapsedTimer clock;
    clock.start();
    PointListDialog list(nullptr, lines, "bench.csv");
    MapView& view = *qobject_cast<MapPanel*>(list.Map())->View();
    QSet<quint64> seen;
    int screens = 0;
    qint64 firstScreen = -1;
    const auto note = [&] {
        const int zoom = view.Zoom();
        const QPointF center = view.CenterLonLat();
        const QPointF middle = UnitFromLonLat(center.x(), center.y()) * WorldPixels(zoom);
        for (int y = static_cast<int>(std::floor((middle.y() - view.height() / 2.0) / kTilePixels));
             y * kTilePixels < middle.y() + view.height() / 2.0; ++y)
            for (int x = static_cast<int>(std::floor((middle.x() - view.width() / 2.0) / kTilePixels));
                 x * kTilePixels < middle.x() + view.width() / 2.0; ++x)
                seen.insert(TileKey({zoom, x, y}));
    };
    QObject::connect(&view, &MapView::ScreenComplete, &app, [&] {
        if (firstScreen < 0) {
            firstScreen = clock.elapsed();
            std::printf("first screen %lld ms\n", static_cast<long long>(firstScreen));
            view.SetZoom(16);
            if (holdMs > 0)
                return Hold(app, holdMs);
        }
        if (holdMs > 0)
            return;
        note();
        if (seen.size() >= panTiles) {
            if (panTiles > 0)
                std::printf("%lld tiles over %d screens in %lld ms\n", static_cast<long long>(seen.size()), screens,
                            static_cast<long long>(clock.elapsed() - firstScreen));
            QTimer::singleShot(0, &app, &QApplication::quit);
            return;
        }
        // Left to right along a row of screens, then one screen down and back.
        ++screens;
        const int row = screens / 12;
        const double step = (row % 2 == 0 ? 1.0 : -1.0) * view.width();
        const QPointF center = view.CenterLonLat();
        QPointF unit = UnitFromLonLat(center.x(), center.y());
        if (screens % 12 == 0)
            unit.ry() += view.height() / WorldPixels(view.Zoom());
        else
            unit.rx() += step / WorldPixels(view.Zoom());
        const QPointF next = LonLatFromUnit(unit);
        QTimer::singleShot(0, &view, [&view, next] { view.CenterOn(next.x(), next.y()); });
    });
    list.show();
    return app.exec();
}
