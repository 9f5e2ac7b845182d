// SPDX-License-Identifier: GPL-3.0-or-later
// TXBiff reads an Excel workbook (BIFF2 to BIFF8, from the "Workbook" or "book" stream of a
// compound file or from a plain record file) and reports what it finds through events: each cell
// value as Shift_JIS text, column widths, worksheet names and its progress. It keeps no cells.
#pragma once

#include "io/errors.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kurovane {

// What a workbook encrypted with a password to open is refused with.
MessageFailure ProtectedWorkbook();

class TXBiff {
public:
    using TOnProgressEvent = std::function<void(TXBiff& Sender, int Progress)>;
    // rgbAttr points to the attribute bytes of the cell's record, zero-extended to four bytes
    // (little-endian), valid during the call. Cancel is one flag for the whole ReadBook call;
    // setting it ends the reading after the current record.
    using TOnReadCellEvent = std::function<void(TXBiff& Sender, int SheetNo, int Row, int Col,
                                                const uint8_t* rgbAttr, const std::string& Data, bool& Cancel)>;
    using TOnReadColWEvent = std::function<void(TXBiff& Sender, int SheetNo, int Col, int Width)>;
    using TOnReadSheetNameEvent = std::function<void(TXBiff& Sender, const std::string& SheetName)>;

    TOnProgressEvent OnProgress;
    TOnReadCellEvent OnReadCell;
    TOnReadColWEvent OnReadColW;
    TOnReadSheetNameEvent OnReadSheetName;
    int32_t FProgress = 0;
    // During OnReadCell: whether Data had characters Shift_JIS cannot hold, written as "?".
    bool FDataReplaced = false;

    // Reads the whole workbook, firing the events in the order of its records. Throws Failure
    // whose what() is Shift_JIS text:
    //   "ﾌｧｲﾙを開くことに失敗しました" the file cannot be opened or read, is no regular file, or
    //                                  is a damaged compound file (no event has fired);
    //   "未知のフォーマット."           a piece of the string table longer than 8224 bytes
    //                                  (events already fired stand; no final progress event);
    // and ProtectedWorkbook() at a FILEPASS record, in the same way, or before any event for a
    // password-protected Office package (a compound file holding only the encrypted package).
    // Cells that a record places outside the sheet's grid (columns from 256, rows from 16384 before
    // BIFF8) are not reported.
    // An exception thrown by an event handler leaves unchanged.
    void ReadBook(const std::string& FileName);

    // Fire OnProgress with FProgress, and OnReadCell with the call's Cancel flag, if assigned.
    void DoProgress();
    void DoReadCell(int SheetNo, int Row, int Col, uint32_t rgbAttr, const std::string& Data, bool& Cancel,
                    bool replaced = false);
};

} // namespace kurovane
