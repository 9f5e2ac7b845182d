// SPDX-License-Identifier: GPL-3.0-or-later
// A packaged file's source as its lines, each without its line end.
#pragma once

#include <string_view>
#include <vector>

namespace kurovane {

inline std::vector<std::string_view> TextLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

} // namespace kurovane
