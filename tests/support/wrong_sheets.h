// SPDX-License-Identifier: GPL-3.0-or-later
// Sheets a user gets wrong, each with the report lines it must give: the creation's report file
// and the window's list of lines are both checked against them. A line that makes no file names
// the row by its third field.
#pragma once

#include <string>
#include <vector>

struct WrongSheet {
    const char* what;
    std::string csv;                    // UTF-8
    std::vector<std::string> report;    // the report's lines after its header, without line ends
    int exitCode = 0;                   // of the companion's run
};

inline const std::vector<WrongSheet>& WrongSheets()
{
    static const std::vector<WrongSheet> sheets{
        {"name first, then latitude before longitude",
         "東京駅,139.767125,35.681236\r\n35.681236,139.767125,東京駅\r\n",
         {"1,skipped,,35.681236,,,tokyo,経度（1列目）が数字で始まっていません",
          "2,skipped,,東京駅,,,tokyo,緯度が90度を超えています（経度と緯度の列が逆では）"}},
        {"decimal WGS84 without a header is read as the Tokyo Datum",
         "139.767125,35.681236,東京駅\r\n135.495951,34.702485,大阪駅\r\n",
         {"1,created,data001.poix,東京駅,139.763905,35.684474,tokyo,見出し行より前なので日本測地系で読みました",
          "2,created,data002.poix,大阪駅,135.493136,34.705727,tokyo,見出し行より前なので日本測地系で読みました"}},
        {"a header in the middle",
         "139.767125,35.681236,東京駅\r\nW経度,W緯度,名称\r\n139.767125,35.681236,東京駅\r\nJ,J\r\n"
         "139.46.1.65,35.40.52.45,東京駅\r\n",
         {"1,created,data001.poix,東京駅,139.763905,35.684474,tokyo,見出し行より前なので日本測地系で読みました",
          "2,header,,,,,wgs84,\"見出し行: ここから世界測地系 (WGS84)\"",
          "3,created,data002.poix,東京駅,139.767125,35.681236,wgs84,", "4,header,,,,,tokyo,\"見出し行: ここから日本測地系\"",
          "5,created,data003.poix,東京駅,139.763905,35.684474,tokyo,"}},
        {"empty coordinates, blank lines and a lone field",
         ",35.681236,経度なし\r\n139.767125,,緯度なし\r\n,,,\r\n\r\n東京駅\r\n",
         {"1,skipped,,経度なし,,,tokyo,経度（1列目）が空です", "2,skipped,,緯度なし,,,tokyo,緯度（2列目）が空です",
          "3,skipped,,,,,tokyo,空の行です", "4,skipped,,,,,tokyo,空の行です",
          "5,skipped,,,,,tokyo,項目が一つしかありません"}},
        {"a minus sign", "-139.767125,35.681236,西\r\n139.767125,-35.681236,南\r\n",
         {"1,skipped,,西,,,tokyo,経度（1列目）が数字で始まっていません",
          "2,skipped,,南,,,tokyo,緯度（2列目）が数字で始まっていません"}},
        {"a typing error ends the run at its line",
         "W,W\r\n139.767125,35.681236,東京駅\r\n139.7x,35.681236,=打ち間違い\r\n135.495951,34.702485,大阪駅\r\n",
         {"1,header,,,,,wgs84,\"見出し行: ここから世界測地系 (WGS84)\"",
          "2,created,data001.poix,東京駅,139.767125,35.681236,wgs84,",
          "3,failed,,'=打ち間違い,,,wgs84,経度が数ではありません"},
         1},
        {"a longitude past 180 makes no file, and the next file takes its number",
         "W,W\r\n239.767125,35.681236,打ち間違い\r\n139.767125,35.681236,東京駅\r\n",
         {"1,header,,,,,wgs84,\"見出し行: ここから世界測地系 (WGS84)\"", "2,skipped,,打ち間違い,,,wgs84,経度が180度を超えています",
          "3,created,data001.poix,東京駅,139.767125,35.681236,wgs84,"}},
    };
    return sheets;
}
