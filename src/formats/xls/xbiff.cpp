// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xls/xbiff.h"

#include "io/sjis.h"
#include "formats/xls/book_reader.h"
#include "formats/xls/workbook_data.h"
#include "model/messages.h"

namespace kurovane {

MessageFailure ProtectedWorkbook()
{
    return MessageFailure(Message(msg::kWorkbookProtected));
}

void TXBiff::ReadBook(const std::string& FileName)
{
    const xbiff::WorkbookData data = xbiff::LoadWorkbookData(FileName);
    if (data.encryptedPackage)
        throw ProtectedWorkbook();
    xbiff::BookReader(*this, data.bytes.data(), data.bytes.size(), data.source).Run();
}

void TXBiff::DoProgress()
{
    if (OnProgress)
        OnProgress(*this, FProgress);
}

void TXBiff::DoReadCell(int SheetNo, int Row, int Col, uint32_t rgbAttr, const std::string& Data, bool& Cancel,
                        bool replaced)
{
    if (!OnReadCell)
        return;
    FDataReplaced = replaced;
    const uint8_t attr[4] = {static_cast<uint8_t>(rgbAttr), static_cast<uint8_t>(rgbAttr >> 8),
                             static_cast<uint8_t>(rgbAttr >> 16), static_cast<uint8_t>(rgbAttr >> 24)};
    OnReadCell(*this, SheetNo, Row, Col, attr, Data, Cancel);
}

} // namespace kurovane
