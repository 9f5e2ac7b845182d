// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark workbook: a BIFF8 book of points, one worksheet of ROWS × 11 cells holding numbers,
// RK and MULRK values, shared strings (Japanese and 8-bit) and formulas.
#pragma once

#include "../tests/formats/xls_builder.h"

#include <string>
#include <vector>

namespace bench {

// Builds a synthetic spreadsheet file in memory for the reading benchmarks. The strings are laid
// out first, then the sheet's cells refer to them by index, and last the workbook-wide records are
// put in front of the sheet and wrapped in a compound file. Two things must stay in step: the
// string order with the cell indices, and the order of the stream's parts with the computed sheet
// offset. Ascii widens char by char, so it suits 7-bit text.
inline std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// sstBytes receives the size of the string table's records.
inline std::vector<uint8_t> BuildWorkbook(unsigned rows, size_t& sstBytes)
{
    using xls::Bytes;
    using xls::Record;
    std::vector<std::u16string> strings = {u"おーびすせっきん", u"オービス"};
    for (unsigned r = 0; r < rows; ++r) {
        // Two strings per point follow the two fixed ones: name at 2 + 2 * r, memo at 3 + 2 * r.
        // Row 5 uses 12 and 13.
        strings.push_back(u"地点" + Ascii(std::to_string(100000 + r)));
        strings.push_back(Ascii("memo of point " + std::to_string(r)));
    }
    const Bytes sst = xls::SharedStringRecords(strings);
    sstBytes = sst.size();

    Bytes sheet;
    sheet.add(xls::Bof(0x0809, 0x0600, 0x0010));
    sheet.add(Record(0x0200, Bytes().u32(0).u32(rows).u16(0).u16(11).u16(0)));
    for (unsigned r = 0; r < rows; ++r) {
        sheet.add(Record(0x0203, Bytes().u16(r).u16(0).u16(15).f64(139.691706 + r * 1e-6)));
        sheet.add(Record(0x0203, Bytes().u16(r).u16(1).u16(15).f64(35.658581 - r * 1e-6)));
        sheet.add(Record(0x00FD, Bytes().u16(r).u16(2).u16(15).u32(2 + 2 * r)));
        // In an RK value the low two bits are flags: 2 marks an integer, 3 an integer divided by
        // 100, so column 4 reads 123.45.
        sheet.add(Record(0x00BD, Bytes().u16(r).u16(3).u16(15).u32((r % 1000) << 2 | 2).u16(15).u32(12345u << 2 | 3).u16(4)));
        sheet.add(Record(0x00FD, Bytes().u16(r).u16(5).u16(15).u32(r % 2)));
        sheet.add(Record(0x00FD, Bytes().u16(r).u16(6).u16(15).u32(3 + 2 * r)));
        sheet.add(Record(0x0203, Bytes().u16(r).u16(7).u16(15).f64(r / 7.0)));
        sheet.add(Record(0x027E, Bytes().u16(r).u16(8).u16(15).u32(500u << 2 | 2)));
        sheet.add(Record(0x0006, Bytes().u16(r).u16(9).u16(15).f64(r * 2.5).u16(0).u32(0).u16(3).u8(0x1E).u16(1)));
        sheet.add(Record(0x0203, Bytes().u16(r).u16(10).u16(15).f64(r)));
    }
    sheet.add(xls::Eof());

    Bytes globals;
    globals.add(xls::Bof(0x0809, 0x0600, 0x0005));
    globals.add(Record(0x0042, Bytes().u16(1200)));
    for (int i = 0; i < 16; ++i) // style XFs and the one cell XF (index 15), general format
        globals.add(Record(0x00E0, Bytes().u16(0).u16(0).u16(i < 15 ? 0xFFF5 : 0x0001).u32(0x20).u32(0).u32(0).u16(0)));
    const std::string name = "points";
    const size_t boundSheetSize = 4 + 8 + name.size();
    // Where the sheet's BOF lands in the finished stream: the records so far, this record (4
    // header + 8 fixed + 6 name = 18 bytes), the strings and the 4-byte EOF. Adding anything
    // before the sheet must change this sum.
    const size_t sheetOffset = globals.size() + boundSheetSize + sst.size() + 4;
    globals.add(Record(0x0085, Bytes().u32(static_cast<uint32_t>(sheetOffset)).u8(0).u8(0)
                                   .u8(static_cast<unsigned>(name.size())).u8(0).str(name)));
    globals.add(sst);
    globals.add(xls::Eof());
    globals.add(sheet);
    return xls::CompoundFile().Stream(u"Workbook", globals).Build();
}

} // namespace bench
