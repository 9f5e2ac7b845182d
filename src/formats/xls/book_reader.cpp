// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xls/book_reader.h"

#include "formats/xls/biff_text.h"

#include <algorithm>
#include <cstring>

namespace kurovane::xbiff {
namespace {

constexpr uint16_t kTypeGlobals = 0x0005;
constexpr uint16_t kTypeWorksheet = 0x0010;
// A BIFF4 workbook keeps its sheets inside its workspace substream.
constexpr uint16_t kTypeWorkspace = 0x0100;

bool IsStartRecord(uint16_t id) { return id == 0x0009 || id == 0x0209 || id == 0x0409 || id == 0x0809; }

} // namespace

BookReader::BookReader(TXBiff& book, const uint8_t* data, size_t size, DataSource source)
    : book_(book), data_(data), size_(size), source_(source)
{
}

// Data that ends inside a field delivers what is left.
uint32_t BookReader::ReadShort(size_t width)
{
    uint32_t value = 0;
    const size_t count = Available(pos_, width);
    for (size_t i = 0; i < count; ++i)
        value |= static_cast<uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += count;
    return value;
}

uint64_t BookReader::Read64()
{
    const uint64_t low = Read(4);
    return low | static_cast<uint64_t>(Read(4)) << 32;
}

double BookReader::ReadDouble()
{
    const uint64_t bits = Read64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void BookReader::Skip(int64_t count)
{
    // A length shorter than the fields already read must never move the position back.
    if (count > 0)
        pos_ += Available(pos_, static_cast<size_t>(count));
}

void BookReader::Run()
{
    layout_ = source_ == DataSource::PlainFile ? BiffLayout::Biff2 : BiffLayout::Biff3to7;
    if (FindFirstStartRecord()) {
        while (pos_ < size_) {
            ReadRecord(static_cast<uint16_t>(Read(2)));
            book_.FProgress = static_cast<int32_t>(static_cast<uint64_t>(pos_) * 100 / size_);
            book_.DoProgress();
            if (cancel_)
                break;
        }
    }
    book_.FProgress = 0;
    book_.DoProgress();
}

// The first start record is looked for two bytes at a time; it also fixes the layout of the FORMULA,
// STRING, LABEL and BOUNDSHEET records for the whole stream.
bool BookReader::FindFirstStartRecord()
{
    while (pos_ < size_) {
        const uint16_t id = static_cast<uint16_t>(Read(2));
        if (!IsStartRecord(id))
            continue;
        // BIFF3 to BIFF5 plain record files share one layout; only a BIFF2 start record keeps BIFF2's.
        if (source_ == DataSource::PlainFile && id != 0x0009)
            layout_ = BiffLayout::Biff3to7;
        const size_t length = Read(2);
        const uint16_t version = static_cast<uint16_t>(Read(2));
        const uint16_t type = static_cast<uint16_t>(Read(2));
        Skip(static_cast<int64_t>(length) - 4);
        if (version == 0x0600)
            layout_ = BiffLayout::Biff8;
        if (type == kTypeWorksheet)
            ++sheetNo_;
        if (type != kTypeGlobals && type != kTypeWorksheet && type != kTypeWorkspace)
            quietDepth_ = 1;
        return true;
    }
    return false;
}

void BookReader::ReadRecord(uint16_t id)
{
    switch (id) {
    case 0x0002: Integer(); break;
    case 0x0003: Number(true); break;
    case 0x0004: Label(id); break;
    case 0x0006: Formula(); break;
    case 0x0007: String(); break;
    case 0x0009: StartRecord(); break;
    case 0x000A: EndRecord(); break;
    case 0x002F: throw ProtectedWorkbook(); // FILEPASS: every record body after it is encrypted
    case 0x007D: ColInfo(); break;
    case 0x0085: BoundSheet(); break;
    case 0x00BD: MulRk(); break;
    case 0x00D6: RString(); break;
    case 0x00FC: SharedStringTable(); break;
    case 0x00FD: LabelSst(); break;
    case 0x0203: Number(false); break;
    case 0x0204: Label(id); break;
    case 0x0206: Formula(); break;
    case 0x0207: String(); break;
    case 0x0209: StartRecord(); break;
    case 0x027E: Rk(); break;
    case 0x0406: Formula(); break;
    case 0x0409: StartRecord(); break;
    case 0x0809: StartRecord(); break;
    default: Skip(Read(2)); break;
    }
}

void BookReader::StartRecord()
{
    const size_t length = Read(2);
    Read(2); // version: the layout stays as the first start record chose it
    const uint16_t type = static_cast<uint16_t>(Read(2));
    Skip(static_cast<int64_t>(length) - 4);
    if (type == kTypeWorksheet)
        ++sheetNo_;
    if (quietDepth_ > 0)
        ++quietDepth_;
    else if (type != kTypeGlobals && type != kTypeWorksheet && type != kTypeWorkspace)
        quietDepth_ = 1;
}

void BookReader::EndRecord()
{
    Skip(Read(2));
    if (quietDepth_ > 0)
        --quietDepth_;
}

void BookReader::BoundSheet()
{
    const size_t length = Read(2);
    Read(4); // stream position of the sheet
    Read(1); // visibility
    const uint8_t type = static_cast<uint8_t>(Read(1));
    if (type != 0) {
        Skip(static_cast<int64_t>(length) - 6);
        return;
    }
    const size_t characters = Read(1);
    const bool wide = layout_ == BiffLayout::Biff8 && (Read(1) & 1);
    const size_t count = Available(pos_, wide ? 2 * characters : characters);
    std::string name;
    if (wide) {
        std::u16string units;
        AppendUnits(units, data_ + pos_, count, true);
        name = WideToSjis(units);
    } else {
        name = ByteText(data_ + pos_, count);
    }
    pos_ += count;
    if (book_.OnReadSheetName)
        book_.OnReadSheetName(book_, name);
}

void BookReader::ColInfo()
{
    const size_t length = Read(2);
    const int first = static_cast<uint16_t>(Read(2));
    const int last = static_cast<int16_t>(Read(2));
    const int width = static_cast<uint16_t>(Read(2));
    Skip(static_cast<int64_t>(length) - 6);
    if (!book_.OnReadColW)
        return;
    for (int col = first; col <= last; ++col)
        book_.OnReadColW(book_, sheetNo_, col, width);
}

void BookReader::Report(const Cell& cell, const std::string& text, bool replaced)
{
    if (quietDepth_ == 0 && InGrid(cell.row, cell.col))
        book_.DoReadCell(sheetNo_, cell.row, cell.col, cell.attr, text, cancel_, replaced);
}

} // namespace kurovane::xbiff
