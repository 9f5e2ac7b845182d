// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a navi file of N records (and, with --unicsv, the same points as a GPSBabel unicsv file)
// for the export benchmark: bench_make_navi_file N OUT.pmf [OUT.csv]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s N OUT.pmf [UNICSV]\n", argv[0]);
        return 2;
    }
    const long count = std::atol(argv[1]);
    FILE* navi = std::fopen(argv[2], "wb");
    FILE* unicsv = argc > 3 ? std::fopen(argv[3], "wb") : nullptr;
    if (!navi || (argc > 3 && !unicsv))
        return 1;
    if (unicsv)
        std::fputs("lat,lon,name\n", unicsv);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> lonDeg(123, 145), latDeg(24, 45), minutes(0, 59), tenths(0, 599);
    // "ポイント" in Shift_JIS, so the name is double-byte text as in real files.
    const char* name = "\x83\x7c\x83\x43\x83\x93\x83\x67";
    for (long i = 0; i < count; ++i) {
        const int lo = lonDeg(random), lom = minutes(random), los = tenths(random);
        const int la = latDeg(random), lam = minutes(random), las = tenths(random);
        std::fprintf(navi,
                     "#P\t#1\t#2\t#%d%02d%03d\t#%d%02d%03d\t#0\t#0\t#0\t#0\t#0\t#0\t#0\t#%s%ld\t#1\t#%d\t#0\t#0\t"
                     "#Pos%ld\t#memo\t#m2\r\n",
                     lo, lom, los, la, lam, las, name, i, static_cast<int>(i % 8), i);
        if (unicsv)
            std::fprintf(unicsv, "%.7f,%.7f,P%ld\n", la + lam / 60.0 + las / 36000.0, lo + lom / 60.0 + los / 36000.0, i);
    }
    std::fclose(navi);
    if (unicsv)
        std::fclose(unicsv);
    return 0;
}
