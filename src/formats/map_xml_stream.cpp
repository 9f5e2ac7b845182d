// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/map_xml_stream.h"

#include "io/errors.h"

namespace kurovane {
namespace {
constexpr size_t kChunkSize = 64 * 1024;
} // namespace

MapXmlStream::MapXmlStream(ChunkReader read, XmlEvents& events)
    : read_(std::move(read)), events_(events), stream_(*this)
{
}

bool MapXmlStream::Feed()
{
    if (ended_)
        return false;
    char chunk[kChunkSize];
    const size_t size = read_(chunk, sizeof chunk);
    ended_ = size == 0;
    try {
        if (ended_)
            stream_.Finish();
        else
            stream_.Feed(chunk, size);
    } catch (const XmlParseError& error) {
        // A damaged map file, as every reader of sheets says it, at the line the damage was met.
        throw Failure(error.what(), {{}, stream_.Line(), {}});
    }
    return !ended_;
}

} // namespace kurovane
