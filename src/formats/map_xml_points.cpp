// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/map_xml_points.h"

namespace kurovane {
namespace {

// A name or a description longer than this is no point's; the rest is dropped so that one
// endless text cannot take the memory.
constexpr size_t kMaxText = 1 << 20;

void AppendCapped(std::string& to, std::string_view text)
{
    if (to.size() >= kMaxText)
        return;
    if (text.size() <= kMaxText - to.size()) {
        to.append(text);
        return;
    }
    size_t keep = kMaxText - to.size();
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
        --keep; // never half a character
    to.append(text.substr(0, keep));
}

} // namespace

MapXmlPoints::MapXmlPoints(ChunkReader read, const std::string& path)
    : MapPoints(path), stream_(std::move(read), *this)
{
}

void MapXmlPoints::Capture(std::string* target, int depth)
{
    target->clear();
    capture_ = target;
    captureDepth_ = depth;
}

void MapXmlPoints::EndCapture(int depth)
{
    if (capture_ && depth == captureDepth_)
        capture_ = nullptr;
}

void MapXmlPoints::Text(std::string_view text)
{
    if (capture_)
        AppendCapped(*capture_, text);
}

} // namespace kurovane
