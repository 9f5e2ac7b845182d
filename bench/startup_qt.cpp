// Start-up time of the main window against a minimal Qt window program: each is started as a new
// process, in turn, and timed from the start until it exits after its first paint.
//   bench_startup_qt [RUNS]   (offscreen unless QT_QPA_PLATFORM says otherwise)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <tuple>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Run {
    double wallMs, cpuMs;
};

Run RunOnce(const char* program)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl(program, program, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage {};
    ::wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", program);
        std::exit(1);
    }
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            ms(usage.ru_utime) + ms(usage.ru_stime)};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 21;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A settings file beside the program under test would change what it reads; there is none.
    RunOnce(KUROVANE_BENCH_MINIMAL); // warm the file cache for both
    RunOnce(KUROVANE_BENCH_WINDOW);
    std::vector<double> minimalWall, windowWall, minimalCpu, windowCpu;
    for (int i = 0; i < runs; ++i) {
        const Run minimal = RunOnce(KUROVANE_BENCH_MINIMAL);
        const Run window = RunOnce(KUROVANE_BENCH_WINDOW);
        minimalWall.push_back(minimal.wallMs);
        minimalCpu.push_back(minimal.cpuMs);
        windowWall.push_back(window.wallMs);
        windowCpu.push_back(window.cpuMs);
    }
    // Wall time is what the user waits; processor time is steadier on a shared machine.
    for (const auto& [what, m, w] : {std::tuple{"wall", Median(minimalWall), Median(windowWall)},
                                     std::tuple{"cpu", Median(minimalCpu), Median(windowCpu)}})
        std::printf("%s ms (median of %d): minimal Qt window %.1f, Kurovane main window %.1f, ratio %.2f\n", what,
                    runs, m, w, w / m);
    return 0;
}
