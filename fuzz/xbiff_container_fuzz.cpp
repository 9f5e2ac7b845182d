// SPDX-License-Identifier: GPL-3.0-or-later
// The compound-file reader on arbitrary bytes: a stream, nothing, or BrokenCompoundFile.
#include "formats/xls/compound_file.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kurovane::xbiff;
    ByteSource source;
    source.size = size;
    source.readAt = [&](uint64_t offset, void* target, size_t count) {
        if (offset > size || count > size - offset)
            return false;
        std::memcpy(target, data + offset, count);
        return true;
    };
    try {
        ReadCompoundStream(source, {u"Workbook", u"book"});
    } catch (const BrokenCompoundFile&) {
    }
    return 0;
}
