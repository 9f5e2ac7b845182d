// Splitting a line into fields and joining fields into a line. Blanks (bytes 0x01-0x20) also end
// unquoted fields. Used with comma and double quote (sheet rows), tab and no quote (navi records),
// and period and double quote (degree/minute/second text).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kurovane {

using Fields = std::vector<std::string>;

Fields SplitCommaText(std::string_view text, char delimiter, std::optional<char> quote);
// Same, into an existing list, which is cleared first (keeps its storage for reuse).
void SplitCommaText(std::string_view text, char delimiter, std::optional<char> quote, Fields& out);

std::string JoinCommaText(const Fields& fields, char delimiter, char quote);
// Same, appending to out.
void AppendJoinedCommaText(const Fields& fields, char delimiter, char quote, std::string& out);

} // namespace kurovane
