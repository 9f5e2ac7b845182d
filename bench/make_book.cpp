// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the benchmark workbook (bench_book.h) for the whole-process benchmarks:
//   bench_make_book ROWS OUT.xls
#include "bench_book.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ROWS OUT.xls\n", argv[0]);
        return 2;
    }
    size_t sstBytes = 0;
    const std::vector<uint8_t> book = bench::BuildWorkbook(static_cast<unsigned>(std::atoi(argv[1])), sstBytes);
    FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(book.data(), 1, book.size(), out) != book.size() || std::fclose(out) != 0)
        return 1;
    return 0;
}
