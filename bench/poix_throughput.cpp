// SPDX-License-Identifier: GPL-3.0-or-later
// POIX throughput: documents built and serialised a second, and an export of many POIX files
// against merely opening and reading the same files. Each figure is given in wall-clock time and in
// the process's CPU time (user and system), which a busy shared machine disturbs less.
//   bench_poix_throughput [DOCUMENTS] [FILES]    (defaults 100000 and 10000)
#include "formats/csv/csv_target.h"
#include "formats/export_run.h"
#include "formats/poix/poix_reader.h"
#include "formats/poix/poix_writer.h"
#include "formats/sheet_points.h"
#include "io/sjis.h"
#include "io/text_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace kurovane;
using Clock = std::chrono::steady_clock;

double CpuNow()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Times {
    double wall = 1e300;
    double cpu = 1e300;
};

// The best of a few rounds: other work on a shared machine only ever adds time.
template <typename Work>
Times Best(int rounds, Work work)
{
    Times best;
    for (int i = 0; i < rounds; ++i) {
        const Clock::time_point wallStart = Clock::now();
        const double cpuStart = CpuNow();
        work();
        best.wall = std::min(best.wall, std::chrono::duration<double>(Clock::now() - wallStart).count());
        best.cpu = std::min(best.cpu, CpuNow() - cpuStart);
    }
    return best;
}

Point SamplePoint(size_t i)
{
    Point point;
    PointRow coordinates{"139.45.12.3", "35.39.29.1"};
    TakeSheetPoint(coordinates, point);
    point.name = Utf8ToSjis("オービス①") + std::to_string(i);
    point.mark = "1F";
    point.sound = "3";
    point.distance = "500";
    point.direction = std::to_string(i % 360);
    point.position = Utf8ToSjis("東京都港区～");
    point.memo1 = Utf8ToSjis("メモ");
    return point;
}

// Reads a whole file the plain way: the floor an export of the same files is measured against.
size_t ReadWhole(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return 0;
    char buffer[65536];
    size_t total = 0;
    ssize_t count;
    while ((count = read(fd, buffer, sizeof buffer)) > 0)
        total += static_cast<size_t>(count);
    close(fd);
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    const size_t documents = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    const size_t files = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 10000;
    const std::string readingText = Utf8ToSjis("おーびすせっきん");

    size_t bytes = 0;
    const Times build = Best(3, [&] {
        bytes = 0;
        for (size_t i = 0; i < documents; ++i) {
            Point point = SamplePoint(i);
            bytes += BuildPoixDocument(point, &NaviModels()[i % NaviModels().size()], readingText).size();
        }
    });
    std::printf("build: %zu documents (%zu bytes): %.0f documents/s wall, %.0f documents/s CPU\n", documents,
                bytes, documents / build.wall, documents / build.cpu);

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kurovane_poix_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> paths;
    for (size_t i = 0; i < files; ++i) {
        Point point = SamplePoint(i);
        paths.push_back((dir / ("data" + std::to_string(i) + ".poix")).string());
        TextFileWriter out(paths.back());
        out.WriteLine(BuildPoixDocument(point, &NaviModels()[i % NaviModels().size()], readingText));
        out.Close();
    }

    // Both passes run on a warm page cache; the first round of reading warms it.
    size_t read = 0;
    const Times reading = Best(5, [&] {
        read = 0;
        for (const std::string& path : paths)
            read += ReadWhole(path);
    });
    std::printf("read only: %zu files (%zu bytes): %.0f files/s wall, %.0f files/s CPU\n", files, read,
                files / reading.wall, files / reading.cpu);
    // With the world-datum box checked every Tokyo point is also shifted.
    for (const bool worldDatum : {false, true}) {
        const Times exporting = Best(5, [&] {
            const std::unique_ptr<ExportTarget> sheet = OpenCsvTarget((dir / "sheet.csv").string());
            ExportRun run(*sheet, worldDatum);
            for (const std::string& path : paths)
                ReadPoixFile(path, run);
            sheet->Close();
        });
        std::printf("export%s: %zu files: %.0f files/s wall, %.0f files/s CPU; %.1fx the wall time of reading "
                    "them, %.1fx the CPU time\n",
                    worldDatum ? " to WGS84" : "", files, files / exporting.wall, files / exporting.cpu,
                    exporting.wall / reading.wall, exporting.cpu / reading.cpu);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
