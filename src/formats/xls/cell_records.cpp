// SPDX-License-Identifier: GPL-3.0-or-later
// The cell records: each reports its value as text at its row and column.
#include "io/numbers.h"
#include "formats/xls/biff_text.h"
#include "formats/xls/book_reader.h"
#include "formats/number_text.h"
#include "formats/xls/rk_number.h"

#include <algorithm>
#include <cstring>

namespace kurovane::xbiff {

size_t BookReader::CellStart(size_t attrWidth)
{
    const size_t length = Read(2);
    current_.row = static_cast<uint16_t>(Read(2));
    current_.col = static_cast<uint16_t>(Read(2));
    current_.attr = Read(attrWidth);
    return length;
}

void BookReader::Integer()
{
    CellStart(3);
    Report(current_, DecimalText(Read(2)));
}

void BookReader::Number(bool biff2)
{
    CellStart(biff2 ? 3 : 2);
    Report(current_, NumberText(ReadDouble()));
}

// Texts are taken from inside the record's body only, and the position moves to the body's end:
// a length field that claims more than the record holds cannot pull the next records into the text.
// A text longer than 2045 bytes is reported whole.
void BookReader::Label(uint16_t id)
{
    const size_t body = std::min(pos_ + 2, size_);
    const size_t end = body + Available(body, CellStart(3));
    Read(1);
    std::string text;
    bool replaced = false;
    if (id == 0x0204 && layout_ == BiffLayout::Biff8) {
        // BIFF8 keeps a Unicode string here: character count, option byte, then 8-bit or UTF-16 characters.
        pos_ = std::min(body + 6, size_);
        const size_t characters = Read(2);
        const bool wide = Read(1) & 1;
        std::u16string units;
        if (pos_ < end)
            AppendUnits(units, data_ + pos_, std::min(wide ? 2 * characters : characters, end - pos_), wide);
        text = WideToSjis(units, replaced);
    } else if (pos_ < end) {
        text = ByteText(data_ + pos_, end - pos_);
    }
    pos_ = std::max(pos_, end);
    Report(current_, text, replaced);
}

void BookReader::RString()
{
    const size_t body = std::min(pos_ + 2, size_);
    const size_t end = body + Available(body, CellStart(2));
    const size_t count = Read(2);
    std::string text;
    if (pos_ < end)
        text = ByteText(data_ + pos_, std::min(count, end - pos_));
    pos_ = std::max(pos_, end); // the formatting runs after the text are skipped
    Report(current_, text);
}

// The RK and MULRK format index is reported like NUMBER's, as rgbAttr.
void BookReader::Rk()
{
    CellStart(2);
    Report(current_, RkText(Read(4)));
}

// Every cell of the record is reported, even after a handler has set Cancel.
void BookReader::MulRk()
{
    const int length = static_cast<int>(Read(2));
    current_.row = static_cast<uint16_t>(Read(2));
    const uint16_t first = static_cast<uint16_t>(Read(2));
    const int entries = length >= 6 ? (length - 6) / 6 : 0;
    for (int i = 0; i < entries; ++i) {
        current_.col = static_cast<uint16_t>(first + i);
        current_.attr = Read(2);
        const uint32_t rk = Read(4);
        // The columns run on past 65535 rather than wrapping back into the sheet.
        const uint32_t col = static_cast<uint32_t>(first) + static_cast<uint32_t>(i);
        if (quietDepth_ == 0 && InGrid(current_.row, col))
            book_.DoReadCell(sheetNo_, current_.row, static_cast<int>(col), current_.attr, RkText(rk), cancel_);
    }
    Read(2); // last column
}

void BookReader::LabelSst()
{
    CellStart(2);
    current_.attr = 0;
    const uint32_t index = Read(4);
    if (index < sharedStrings_.size())
        Report(current_, sharedStrings_[index].text, sharedStrings_[index].replaced);
}

void BookReader::Formula()
{
    const size_t body = std::min(pos_ + 2, size_);
    const size_t length = CellStart(layout_ == BiffLayout::Biff2 ? 3 : 2);
    uint8_t result[8] = {};
    for (uint8_t& byte : result)
        byte = static_cast<uint8_t>(Read(1));
    Skip(static_cast<int64_t>(body + length) - static_cast<int64_t>(pos_));
    // 0xFFFF in the last two bytes marks a result that is not a number; only then is a first byte
    // of 1 a boolean. Any other eight bytes are the number, whatever its first byte.
    if (result[0] == 1 && result[6] == 0xFF && result[7] == 0xFF) {
        Report(current_, result[2] ? "TRUE" : "FALSE");
        return;
    }
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | result[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    Report(current_, NumberText(value));
}

// A formula's text result; it has no address of its own and belongs to the formula cell before it.
void BookReader::String()
{
    if (layout_ == BiffLayout::Biff8) {
        // A long result goes on in CONTINUE records, as the string table's strings do; 8-bit
        // characters are Latin-1, as in every other Unicode string of the format.
        const Pieces pieces = GatherPieces(false);
        PieceCursor at;
        std::u16string units;
        uint64_t trailing = 0;
        ReadContinuedString(pieces, at, units, trailing); // a text cut short is reported as far as it goes
        bool replaced = false;
        const std::string text = WideToSjis(units, replaced);
        Report(current_, text, replaced);
        return;
    }
    const size_t length = Read(2);
    const size_t end = pos_ + Available(pos_, length);
    const size_t count = Read(layout_ == BiffLayout::Biff2 ? 1 : 2);
    std::string text;
    if (pos_ < end)
        text = ByteText(data_ + pos_, std::min(count, end - pos_));
    pos_ = std::max(pos_, end);
    Report(current_, text);
}

} // namespace kurovane::xbiff
