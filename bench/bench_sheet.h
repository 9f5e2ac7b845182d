// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark sheet for creation: a Tokyo Datum CSV in Shift_JIS, one header line and ROWS point
// rows with sheet DMS coordinates, Japanese names and addresses.
#pragma once

#include "io/sjis.h"

#include <fstream>
#include <string>

namespace bench {

inline void WriteSheet(const std::string& path, int rows)
{
    using kurovane::Utf8ToSjis;
    std::ofstream out(path, std::ios::binary);
    out << Utf8ToSjis("J経度,J緯度,名称,ﾏｰｸ,音声,距離,方向,位置,メモ1,メモ2,リンク\r\n");
    for (int i = 0; i < rows; ++i)
        out << 130 + i % 15 << "." << i % 60 << "." << (i * 7) % 60 << "." << i % 10 << ",35.39.29." << i % 10 << ","
            << Utf8ToSjis("地点") << i << ",31,3,300," << i % 360 << "," << Utf8ToSjis("東京都港区") << ",memo " << i
            << ",,\r\n";
}

} // namespace bench
