// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the creation benchmark's sheet (bench_sheet.h): bench_make_sheet ROWS OUT.csv
#include "bench_sheet.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ROWS OUT.csv\n", argv[0]);
        return 2;
    }
    bench::WriteSheet(argv[2], std::atoi(argv[1]));
    return 0;
}
