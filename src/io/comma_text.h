// SPDX-License-Identifier: GPL-3.0-or-later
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

// Fields as views: into the split text where a field stands in it as it is, into `storage` for a
// quoted field that held doubled quotes. Valid while the text and this object are unchanged.
struct FieldViews {
    std::vector<std::string_view> fields;
    std::string storage;
};

Fields SplitCommaText(std::string_view text, char delimiter, std::optional<char> quote);
// Same, into an existing list, which is cleared first (keeps its storage for reuse).
void SplitCommaText(std::string_view text, char delimiter, std::optional<char> quote, Fields& out);
// Same, without copying a field that needs no unquoting (the list and storage are reused).
void SplitCommaText(std::string_view text, char delimiter, std::optional<char> quote, FieldViews& out);

std::string JoinCommaText(const Fields& fields, char delimiter, char quote);
// One field as joining writes it, appended to out: quoted, each quote doubled, when it holds a
// blank, the delimiter or the quote.
void AppendCommaField(std::string_view field, char delimiter, char quote, std::string& out);
// The most bytes a field of `size` bytes takes so: every byte a doubled quote, in quotes.
constexpr size_t CommaFieldBound(size_t size)
{
    return 2 * size + 2;
}
// Same, written at out, which has room for CommaFieldBound bytes; returns the end of the field.
// For a writer that composes a whole line in place.
char* WriteCommaField(std::string_view field, char delimiter, char quote, char* out);
// Same, appending to out.
void AppendJoinedCommaText(const Fields& fields, char delimiter, char quote, std::string& out);

// Follows comma text as SplitCommaText reads it, to tell whether a quoted field is still open at
// the end of what was fed (a field whose text goes on past a line break).
class QuoteScan {
public:
    QuoteScan(char delimiter, char quote) : delimiter_(delimiter), quote_(quote) {}
    void Feed(std::string_view text);
    bool InsideQuotes() const { return state_ == State::Quoted; }

private:
    enum class State { FieldStart, Unquoted, Quoted, QuoteSeen };
    char delimiter_;
    char quote_;
    State state_ = State::FieldStart;
};

} // namespace kurovane
