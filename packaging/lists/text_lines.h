// SPDX-License-Identifier: GPL-3.0-or-later
// A packaged file's source as its lines, each without its line end; a name as a sentence begins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kurovane {

// "navi file" as a sentence begins: "Navi file".
inline std::string Capitalised(std::string_view name)
{
    std::string text(name);
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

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
