// SPDX-License-Identifier: GPL-3.0-or-later
// The three ways a workbook stores text, each turned into Shift_JIS bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kurovane::xbiff {

// 8-bit text of the older records: the bytes are Shift_JIS already; the text ends at a NUL.
std::string ByteText(const uint8_t* bytes, size_t count);

// Appends characters to a UTF-16 text, up to the first NUL: UTF-16LE when wide, otherwise one
// character per byte of the same value (the string table's compressed form).
void AppendUnits(std::u16string& text, const uint8_t* bytes, size_t count, bool wide);

// UTF-16 to Shift_JIS (code page 932); a character without a Shift_JIS form becomes "?", and
// replaced is set when one did.
std::string WideToSjis(const std::u16string& text, bool& replaced);
std::string WideToSjis(const std::u16string& text);

} // namespace kurovane::xbiff
