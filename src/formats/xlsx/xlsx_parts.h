// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of an Office Open XML spreadsheet package that lead to its first worksheet: the
// workbook part named by the package's content types, its relationships, and the shared strings.
#pragma once

#include "formats/xlsx/shared_string_table.h"
#include "io/zip_package.h"

#include <string>
#include <string_view>
#include <vector>

namespace kurovane {

// The entry a relationship target names, seen from the part `source`; "" when it leaves the
// package (an absolute URI, or ".." above the root).
std::string ResolvePartTarget(std::string_view source, std::string_view target);

struct XlsxSheetParts {
    std::string worksheet;     // the first worksheet in the workbook's own order
    std::string sharedStrings; // "" when the workbook has none
};

// A Failure when the package holds no spreadsheet or its first worksheet cannot be found or is
// not in the package.
XlsxSheetParts FindFirstWorksheet(const ZipPackage& package);

// A Failure when the part is missing or holds more than the table's bounds.
SharedStringTable ReadSharedStrings(const ZipPackage& package, const std::string& part);

// A workbook string with its "_xHHHH_" escapes (a UTF-16 unit in hex, for characters XML cannot
// carry; "_x005F_" keeps a literal "_x" from being read so) turned back into characters. A lone
// surrogate becomes U+FFFD, which has no Shift_JIS form.
std::string DecodeEscapedUnits(std::string_view text);

// The text of a rich or plain string (<si>, <is>): its <t> texts joined, phonetic runs left out.
class StringItemText {
public:
    void Start(std::string_view localName);
    void End(std::string_view localName);
    void Characters(std::string_view text);
    // The UTF-8 text gathered so far; Clear starts the next.
    const std::string& Text() const { return text_; }
    void Clear() { text_.clear(); }

private:
    std::string text_;
    int phonetic_ = 0;
    bool inText_ = false;
};

} // namespace kurovane
