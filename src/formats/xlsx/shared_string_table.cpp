// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xlsx/shared_string_table.h"

#include "formats/grid_rows.h"
#include "io/errors.h"
#include "model/messages.h"

namespace kurovane {

void SharedStringTable::Add(std::string_view text, bool replaced)
{
    static_assert(kMaxCellTextBytes <= kBlockBytes, "a cell's text, never longer in Shift_JIS, fits in a block");
    if (places_.size() == kMaxStrings || text.size() > kMaxTextBytes - textBytes_)
        ThrowFailure("too many shared strings", {{}, 0, Message(msg::kCauseTooManySharedStrings)});
    if (blocks_.empty() || kBlockBytes - blocks_.back().size() < text.size())
        blocks_.emplace_back().reserve(kBlockBytes);
    std::string& block = blocks_.back();
    places_.push_back({static_cast<uint32_t>((blocks_.size() - 1) * kBlockBytes + block.size()),
                       static_cast<uint32_t>(text.size()), replaced ? 1u : 0u});
    block.append(text);
    textBytes_ += text.size();
}

std::string_view SharedStringTable::Text(size_t index) const
{
    const Place& place = places_[index];
    return std::string_view(blocks_[place.begin / kBlockBytes]).substr(place.begin % kBlockBytes, place.size);
}

} // namespace kurovane
