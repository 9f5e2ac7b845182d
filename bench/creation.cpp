// SPDX-License-Identifier: GPL-3.0-or-later
// Creation of 10,000 POIX files from a 10,000-row sheet, beside a plain loop that creates and writes
// 10,000 files of the same sizes (the file system's own cost). Best of five rounds each.
//   build/bench_creation [ROWS] [FOLDER]
#include "bench_sheet.h"
#include "commands/create/create_job.h"
#include "io/sjis.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Times the creation job against bare file writes of identical contents and prints both rates and
// their ratio. The job has to run first, because its output files supply the contents for the
// plain loop. Each side runs five times and the shortest time counts, since other load on the
// machine can only lengthen a round. All files live under one folder that is emptied before the
// run and deleted after it.
template <typename Work>
double BestSeconds(Work work)
{
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
    // The fixed subfolder keeps remove_all away from whatever else the given folder holds.
    const fs::path root = fs::path(argc > 2 ? argv[2] : fs::temp_directory_path().string()) / "kurovane-bench-creation";
    fs::remove_all(root);
    fs::create_directories(root / "plain");
    const std::string sheet = (root / "sheet.csv").string();
    // Written once, outside the timed work, and read by every round.
    bench::WriteSheet(sheet, rows);

    using namespace kurovane;
    const CreateJob job{sheet,
                        std::make_shared<LiveCreationChoices>(CreationChoices{
                            &NaviModels().front(), {0}, 1, 500, MemoChoice::Memo1, Utf8ToSjis("おーびすせっきん")}),
                        (root / "kurovane.ini").string()};
    const double creation = BestSeconds([&] {
        ProgressSink quiet;
        // Stays false, so no round is cut short.
        const StopFlag stop{false};
        for (const Notice& notice : RunAndTell(job, quiet, stop))
            if (notice.kind == Notice::Kind::Error)
                std::fprintf(stderr, "error: %s\n", SjisToUtf8(notice.message).c_str());
    });

    // The same sizes, written plainly.
    std::vector<std::string> contents;
    // Loaded into memory beforehand so that the plain loop's time holds no reading.
    for (const auto& entry : fs::directory_iterator(root / "navdatdr" / "poix")) {
        std::ifstream in(entry.path(), std::ios::binary);
        contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const double plain = BestSeconds([&] {
        char name[64];
        for (size_t i = 0; i < contents.size(); ++i) {
            // Pads to at least three digits: data001.poix, but data10000.poix. Later rounds
            // overwrite the same names.
            std::snprintf(name, sizeof name, "/data%.3zu.poix", i + 1);
            if (FILE* file = std::fopen(((root / "plain").string() + name).c_str(), "wb")) {
                std::fwrite(contents[i].data(), 1, contents[i].size(), file);
                std::fclose(file);
            }
        }
    });
    std::printf("creation of %d files: %.3f s (%.0f files/s)\n", rows, creation, rows / creation);
    std::printf("plain loop writing the same files: %.3f s (%.0f files/s)\n", plain, contents.size() / plain);
    std::printf("ratio: %.2f\n", creation / plain);
    fs::remove_all(root);
    return 0;
}
