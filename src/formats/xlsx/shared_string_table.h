// SPDX-License-Identifier: GPL-3.0-or-later
// A workbook's shared strings, held compactly: their texts side by side in large blocks and eight
// bytes of place for each, so millions of tiny strings cost little more than their bytes. What the
// table holds is bounded, whatever the package inflates to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace kurovane {

class SharedStringTable {
public:
    // Far beyond what a sheet meant for a navi unit holds; a table past either is refused, so its
    // cost stays below 48 MiB.
    static constexpr size_t kMaxStrings = size_t{1} << 21;   // 2,097,152
    static constexpr size_t kMaxTextBytes = size_t{32} << 20; // Shift_JIS

    // One more string (Shift_JIS, at most a cell's text); a Failure past the bounds.
    void Add(std::string_view text, bool replaced);
    size_t Size() const { return places_.size(); }
    std::string_view Text(size_t index) const;
    bool Replaced(size_t index) const { return places_[index].replaced; }

private:
    static constexpr size_t kBlockBytes = size_t{1} << 20; // more than a cell's text

    struct Place {
        uint32_t begin;         // block * kBlockBytes + offset in it
        uint32_t size : 31;
        uint32_t replaced : 1;
    };
    std::vector<std::string> blocks_; // each reserved to kBlockBytes once, so never moved
    std::deque<Place> places_;        // grows without copying what it holds
    size_t textBytes_ = 0;
};

} // namespace kurovane
