/*
 * Turns a cell's text into the number text xbiff gives for its value, or nullopt when the trimmed
 * text is not a number as a whole.
 */
#include "sources/cell_number.h"

#include "xbiff/number_text.h"

#include <charconv>

namespace kurovane {

std::optional<std::string> CellNumberText(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no leading plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping before the end means trailing characters, so "12abc" is rejected.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return xbiff::NumberText(value);
}

} // namespace kurovane
