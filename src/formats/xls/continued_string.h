// SPDX-License-Identifier: GPL-3.0-or-later
// Strings in the workbook's Unicode form that may run on from a record into the CONTINUE records
// after it: the string table's strings and the text results of formulas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kurovane::xbiff {

// A record's body and the bodies of the CONTINUE records after it, end to end.
struct Pieces {
    std::vector<uint8_t> bytes;
    std::vector<size_t> ends; // where each body ends in bytes; never empty
};

// Where reading stands in the pieces: the byte p and the piece k that holds it.
struct PieceCursor {
    size_t p = 0;
    size_t k = 0;
};

// Little-endian number of width bytes at p.
uint32_t Le(const uint8_t* p, size_t width);

// Reads one string at the cursor: character count, option byte, run count and extension size when
// the option byte flags them, then the characters, which go on in the next piece after an option byte
// of their own whenever a piece ends among them. units gets the characters read, even when the bytes
// run short (then false); trailing gets the byte count of the formatting runs and the extension that
// follow the characters, for the caller to skip.
bool ReadContinuedString(const Pieces& pieces, PieceCursor& at, std::u16string& units, uint64_t& trailing);

} // namespace kurovane::xbiff
