// SPDX-License-Identifier: GPL-3.0-or-later
// Obtaining the record stream of a workbook file: the "Workbook" or else the "book" stream of a
// compound file, or else the bytes of the file itself.
#pragma once

#include "formats/xls/compound_file.h"

#include <cstdint>
#include <string>

namespace kurovane::xbiff {

enum class DataSource { PlainFile, Stream };

struct WorkbookData {
    StreamBytes bytes;
    DataSource source = DataSource::PlainFile;
    // A compound file with no workbook in it but an encrypted Office package (a password-protected
    // .xlsx): bytes is empty.
    bool encryptedPackage = false;
};

// Throws Failure("ﾌｧｲﾙを開くことに失敗しました") when the file cannot be read, is no regular file
// (a FIFO or device is never opened) or is a damaged compound file.
WorkbookData LoadWorkbookData(const std::string& path);

} // namespace kurovane::xbiff
