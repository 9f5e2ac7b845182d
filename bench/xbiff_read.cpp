// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a 65,535 × 11 workbook with every cell event delivered, against Debian's FreeXL reading
// the same file to cell values. Each reader runs in a child process of its own so that its peak
// memory can be told apart: bench_xbiff_read [ROWS]
#include "bench_book.h"
#include "formats/xls/xbiff.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <freexl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A field of /proc/self/status in kB: VmRSS now, VmHWM the peak since this program started.
long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The field is passed with its colon; the extra 1 skips the tab after it, and atol stops at
    // the unit, so "VmHWM:", a tab and "5120 kB" give 5120. A field that is not found gives 0.
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field) + 1);
    return 0;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int ReadWithXBiff(const char* path)
{
    size_t cells = 0, bytes = 0;
    kurovane::TXBiff book;
    book.OnProgress = [](kurovane::TXBiff&, int) {};
    book.OnReadCell = [&](kurovane::TXBiff&, int, int, int, const uint8_t*, const std::string& data, bool&) {
        ++cells;
        bytes += data.size();
    };
    book.OnReadColW = [](kurovane::TXBiff&, int, int, int) {};
    book.OnReadSheetName = [](kurovane::TXBiff&, const std::string&) {};
    // Taken once the handlers are in place and before the clock starts, so neither their setup nor
    // this look into /proc counts as reading time.
    const long baseKb = StatusKb("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    book.ReadBook(path);
    // Child parses this line, so its order must stay seconds, cells, peak, base, as in
    // ReadWithFreeXl.
    std::printf("%.4f %zu %ld %ld\n", Seconds(start), cells, StatusKb("VmHWM:"), baseKb);
    return 0;
}

// FreeXL is loaded at run time, so the build needs only its header.
int ReadWithFreeXl(const char* path)
{
    void* lib = dlopen("libfreexl.so.1", RTLD_NOW);
    if (!lib)
        return 3;
    // decltype takes only the function's type from the header; nothing here refers to the symbol
    // itself, so the linker does not ask for the library.
    auto open = reinterpret_cast<decltype(&freexl_open)>(dlsym(lib, "freexl_open"));
    auto select = reinterpret_cast<decltype(&freexl_select_active_worksheet)>(dlsym(lib, "freexl_select_active_worksheet"));
    auto dimensions = reinterpret_cast<decltype(&freexl_worksheet_dimensions)>(dlsym(lib, "freexl_worksheet_dimensions"));
    auto value = reinterpret_cast<decltype(&freexl_get_cell_value)>(dlsym(lib, "freexl_get_cell_value"));
    auto close = reinterpret_cast<decltype(&freexl_close)>(dlsym(lib, "freexl_close"));
    const long baseKb = StatusKb("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    const void* handle = nullptr;
    // A sheet has to be active before its dimensions or cells can be asked for; only the first one
    // is read.
    if (open(path, &handle) != FREEXL_OK || select(handle, 0) != FREEXL_OK)
        return 4;
    unsigned rows = 0;
    unsigned short cols = 0;
    dimensions(handle, &rows, &cols);
    size_t cells = 0;
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue cell;
            // Every position of the rows by cols grid is fetched, and empty ones are left out of
            // the count.
            if (value(handle, r, c, &cell) == FREEXL_OK && cell.type != FREEXL_CELL_NULL)
                ++cells;
        }
    close(handle);
    std::printf("%.4f %zu %ld %ld\n", Seconds(start), cells, StatusKb("VmHWM:"), baseKb);
    return 0;
}

struct Measure {
    // Starts huge so that the first real time wins in Best; a child that printed nothing keeps
    // this value and cannot pass for the fastest run.
    double seconds = 1e9;
    size_t cells = 0;
    long peakKb = 0; // peak resident size of the reading process
    long baseKb = 0; // its resident size before the reading began
};

// Runs this program in the given mode; the child reports its own clock and memory.
Measure Child(const char* mode, const std::string& path)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        std::exit(1);
    const pid_t pid = fork();
    if (pid == 0) {
        // The child's standard output becomes the pipe, and this survives the exec, so the
        // reader's plain printf reaches the parent.
        dup2(pipeFds[1], 1);
        // The exec gives the child a fresh address space, so its peak does not include the
        // workbook the parent holds in memory. The mode and path make argc 3, which main tests
        // for.
        execl("/proc/self/exe", "bench_xbiff_read", mode, path.c_str(), static_cast<char*>(nullptr));
        // Reached only if the exec failed; _exit leaves the stdio buffers copied from the parent
        // unflushed.
        _exit(127);
    }
    // With the parent's write end open, the read below would never see end of file and would hang
    // on a child that ends without printing.
    close(pipeFds[1]);
    // Zero-filled and read one byte short, so sscanf finds a terminated string.
    char buffer[256] = {};
    const ssize_t got = read(pipeFds[0], buffer, sizeof buffer - 1);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Measure m;
    if (got > 0)
        std::sscanf(buffer, "%lf %zu %ld %ld", &m.seconds, &m.cells, &m.peakKb, &m.baseKb);
    // A failure is reported but does not stop the benchmark. The number is the raw wait status, so
    // on Linux an exit code of 3 shows as 768.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s failed with status %d\n", mode, status);
    return m;
}

// Keeps the shortest time and the highest peak of three runs, which may come from different runs;
// base and cell count are those of the last.
Measure Best(const char* mode, const std::string& path)
{
    Measure best;
    for (int i = 0; i < 3; ++i) {
        const Measure m = Child(mode, path);
        best.seconds = std::min(best.seconds, m.seconds);
        best.peakKb = std::max(best.peakKb, m.peakKb);
        best.baseKb = m.baseKb;
        best.cells = m.cells;
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    // The reader modes return before a workbook is built, so that building adds nothing to a
    // child's memory or time.
    if (argc == 3 && std::string(argv[1]) == "--xbiff")
        return ReadWithXBiff(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--freexl")
        return ReadWithFreeXl(argv[2]);
    const unsigned rows = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 65535;
    size_t sstBytes = 0;
    const std::vector<uint8_t> file = bench::BuildWorkbook(rows, sstBytes);
    // The process id keeps benchmarks running at the same time from sharing a file.
    const std::string path = "/tmp/bench_xbiff_" + std::to_string(getpid()) + ".xls";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a child opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());

    const Measure ours = Best("--xbiff", path);
    const Measure theirs = Best("--freexl", path);
    std::remove(path.c_str());
    std::printf("workbook: %u rows x 11 columns, file %.1f MB, string table %.1f MB\n", rows, file.size() / 1e6,
                sstBytes / 1e6);
    // Sizes come in kB of 1024 bytes: a peak of 30720 over a base of 10240 prints 30.0 MB and 20.0
    // MB above. The file sizes printed before are in millions of bytes.
    for (const auto& [name, m] : {std::pair{"TXBiff", ours}, std::pair{"FreeXL", theirs}})
        std::printf("%s: %.3f s (best of 3), %zu cells, peak RSS %.1f MB, %.1f MB above the process before reading\n",
                    name, m.seconds, m.cells, m.peakKb / 1024.0, (m.peakKb - m.baseKb) / 1024.0);
    // Above 1 means TXBiff was faster: 0.60 s against 0.20 s gives 3.00.
    std::printf("ratio FreeXL/TXBiff time: %.2f\n", theirs.seconds / ours.seconds);
    // Printed to be compared by eye with the peak; nothing fails when it is exceeded.
    std::printf("memory budget (stream + string table + 10 MB): %.1f MB\n", (file.size() + sstBytes) / 1048576.0 + 10);
    return 0;
}
