// Reads the lines of a sheet package given as bytes, as far as a fuzz run needs.
#pragma once

#include "sources/sheet_lines.h"
#include "text/errors.h"
#include "zip/zip_package.h"

#include <cstdint>
#include <string>

template <typename Open>
void ReadPackageLines(const uint8_t* data, size_t size, Open open)
{
    using namespace kurovane;
    try {
        std::unique_ptr<SheetLines> lines = open(ZipPackage::FromBytes(std::string(reinterpret_cast<const char*>(data), size)));
        // Repeats may legitimately expand a tiny package to the whole grid; a run reads a
        // bounded part of it.
        std::string line;
        size_t bytes = 0;
        for (int n = 0; n < 20000 && bytes < (size_t{64} << 20) && lines->Next(line); ++n)
            bytes += line.size() + 1;
    } catch (const Failure&) {
    } catch (const XmlParseError&) {
    }
}
