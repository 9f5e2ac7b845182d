// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/csv/csv_encoding.h"

#include "io/text_file.h"

#include <algorithm>

namespace kurovane {

// Checks UTF-8 byte by byte with all state in members, so a character may be split between two
// pieces. Pieces must come in file order.
void CsvEncodingScan::Feed(std::string_view bytes)
{
    // The mark itself may arrive in several pieces, so bytes gather until there are three to
    // compare.
    if (head_.size() < 3) {
        const size_t take = std::min<size_t>(3 - head_.size(), bytes.size());
        head_.append(bytes.substr(0, take));
        bom_ = head_ == "\xEF\xBB\xBF";
    }
    for (const char ch : bytes) {
        if (ended_ || invalid_)
            return;
        const unsigned char c = static_cast<unsigned char>(ch);
        if (need_ > 0) {
            // Only the first continuation byte has a narrowed range: after 0xE0 it must be 0xA0 to
            // 0xBF, and the next may again be 0x80 to 0xBF.
            if (c < low_ || c > high_) {
                invalid_ = true;
                return;
            }
            --need_;
            low_ = 0x80;
            high_ = 0xBF;
            continue;
        }
        if (c == 0x1A) {
            ended_ = true;
        } else if (c >= 0x80) {
            nonAscii_ = true;
            // Leads and the first continuation's range: no overlong forms, no surrogates, nothing
            // above U+10FFFF.
            if (c >= 0xC2 && c <= 0xDF) {
                need_ = 1;
            } else if (c >= 0xE0 && c <= 0xEF) {
                need_ = 2;
                low_ = c == 0xE0 ? 0xA0 : 0x80;
                high_ = c == 0xED ? 0x9F : 0xBF;
            } else if (c >= 0xF0 && c <= 0xF4) {
                need_ = 3;
                low_ = c == 0xF0 ? 0x90 : 0x80;
                high_ = c == 0xF4 ? 0x8F : 0xBF;
            } else {
                invalid_ = true;
            }
        }
    }
}

CsvEncoding CsvEncodingScan::Result() const
{
    // The mark decides alone, even when invalid bytes follow it.
    if (bom_)
        return CsvEncoding::Utf8;
    // A character cut off at the end leaves need_ above zero and counts as invalid. Pure ASCII
    // gives Shift_JIS.
    return nonAscii_ && !invalid_ && need_ == 0 ? CsvEncoding::Utf8 : CsvEncoding::ShiftJis;
}

CsvEncoding DecideCsvEncoding(std::string_view bytes)
{
    CsvEncodingScan scan;
    scan.Feed(bytes);
    return scan.Result();
}

CsvEncodingScan ScanCsvFile(const std::string& path)
{
    CsvEncodingScan scan;
    ReadFilePieces(path, [&](std::string_view piece) {
        scan.Feed(piece);
        return true;
    });
    return scan;
}

} // namespace kurovane
