// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the rows of a sheet package given as bytes, as far as a fuzz run needs: each row numbered
// after the one before.
#pragma once

#include "formats/sheet_row_source.h"
#include "io/errors.h"
#include "io/zip_package.h"

#include <cstdint>
#include <string>

template <typename Open>
void ReadPackageRows(const uint8_t* data, size_t size, Open open)
{
    using namespace kurovane;
    try {
        std::unique_ptr<SheetRowSource> rows =
            open(ZipPackage::FromBytes(std::string(reinterpret_cast<const char*>(data), size)), "package");
        // Repeats may legitimately expand a tiny package to the whole grid; a run reads a
        // bounded part of it.
        SheetRow row;
        size_t bytes = 0;
        for (int n = 0; n < 20000 && bytes < (size_t{64} << 20) && rows->Next(row); ++n) {
            if (row.origin.line != n + 1)
                __builtin_trap();
            for (const std::string& field : row.fields)
                bytes += field.size() + 1;
        }
    } catch (const Failure&) {
    } catch (const XmlParseError&) {
    }
}
