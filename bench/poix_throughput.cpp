// POIX throughput: documents built and serialised a second, and an export of many POIX files
// against merely opening and reading the same files.
//   bench_poix_throughput [DOCUMENTS] [FILES]    (defaults 100000 and 10000)
#include "../tests/support/fixed_window.h"
#include "export/export_run.h"
#include "export/poix_reader.h"
#include "poix/poix_writer.h"
#include "text/sjis.h"
#include "text/text_file.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace kurovane;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const std::vector<std::string>& Models()
{
    static const std::vector<std::string> models = {
        Utf8ToSjis("インターナビA"), Utf8ToSjis("インターナビB"), Utf8ToSjis("インターナビC"),
        Utf8ToSjis("アルパイン"), Utf8ToSjis("ＷＧＳ８４"),
    };
    return models;
}

PointRow SampleRow(size_t i)
{
    return {"139.45.12.3", "35.39.29.1", Utf8ToSjis("オービス①") + std::to_string(i), "1F", "3", "500",
            std::to_string(i % 360), Utf8ToSjis("東京都港区～"), Utf8ToSjis("メモ"), ""};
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
    const std::string reading = Utf8ToSjis("おーびすせっきん");

    size_t bytes = 0;
    auto start = Clock::now();
    for (size_t i = 0; i < documents; ++i) {
        PointRow row = SampleRow(i);
        bytes += BuildPoixDocument(row, Models()[i % Models().size()], false, reading).size();
    }
    double seconds = Seconds(start);
    std::printf("build: %zu documents (%zu bytes) in %.3f s: %.0f documents/s\n", documents, bytes, seconds,
                documents / seconds);

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kurovane_poix_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::string> paths;
    for (size_t i = 0; i < files; ++i) {
        PointRow row = SampleRow(i);
        paths.push_back((dir / ("data" + std::to_string(i) + ".poix")).string());
        TextFileWriter out(paths.back());
        out.WriteLine(BuildPoixDocument(row, Models()[i % Models().size()], false, reading));
        out.Close();
    }

    // Both passes run on a warm page cache; reading first warms it.
    start = Clock::now();
    size_t read = 0;
    for (const std::string& path : paths)
        read += ReadWhole(path);
    const double readSeconds = Seconds(start);

    start = Clock::now();
    {
        TextFileWriter sheet((dir / "sheet.csv").string());
        FixedWindow window(true);
        ExportRun run(sheet, window);
        for (const std::string& path : paths)
            ReadPoixFile(path, run);
        sheet.Close();
    }
    const double exportSeconds = Seconds(start);
    std::printf("read only: %zu files (%zu bytes) in %.3f s: %.0f files/s\n", files, read, readSeconds,
                files / readSeconds);
    std::printf("export: %zu files in %.3f s: %.0f files/s, %.1fx the time of reading them\n", files,
                exportSeconds, files / exportSeconds, exportSeconds / readSeconds);
    std::filesystem::remove_all(dir);
    return 0;
}
