// SPDX-License-Identifier: GPL-3.0-or-later
// Which encoding a CSV sheet is in, decided once for the whole text: UTF-8 when it starts with a
// UTF-8 byte-order mark, or when it is valid UTF-8 throughout and holds at least one byte above
// ASCII; Shift_JIS otherwise, as a sheet has always been read. The text ends at a byte 0x1A.
#pragma once

#include <string>
#include <string_view>

namespace kurovane {

enum class CsvEncoding { ShiftJis, Utf8 };

class CsvEncodingScan {
public:
    // The next piece of the file's bytes.
    void Feed(std::string_view bytes);
    CsvEncoding Result() const;
    bool HasByteOrderMark() const { return bom_; }

private:
    std::string head_; // the first bytes, until the mark can be told
    bool bom_ = false;
    bool ended_ = false;  // past a 0x1A
    bool invalid_ = false;
    bool nonAscii_ = false;
    int need_ = 0;              // continuation bytes still due
    unsigned char low_ = 0x80;  // range of the next continuation byte
    unsigned char high_ = 0xBF;
};

CsvEncoding DecideCsvEncoding(std::string_view bytes);

// The same for a file, read in pieces; a FileError when it cannot be read.
CsvEncodingScan ScanCsvFile(const std::string& path);

} // namespace kurovane
