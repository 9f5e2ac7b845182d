// SPDX-License-Identifier: GPL-3.0-or-later
// Comma text as its rules read, one byte at a time with nothing clever: what the differential
// targets hold the program's splitting and joining against.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

// Splits a line into fields and joins fields into a line, with both directions sharing this test
// for blanks, which leaves out NUL. Splitting walks the text once with a single index; joining
// quotes a field that holds a blank, a quote or the delimiter.
inline bool IsBlank(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x01 && byte <= 0x20;
}

struct Split {
    std::vector<std::string> fields;
    bool quoteLeftOpen = false; // the last field was quoted and the text ended before its closing quote
};

// Blanks part fields as the delimiter does: "a b" and "a,b" both give a and b, while "a,,b" has an
// empty field between them. Empty or all-blank text gives no fields.
inline Split SplitCommaText(std::string_view text, char delimiter, std::optional<char> quote)
{
    Split result;
    size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
    };
    skipBlanks();
    while (at < text.size()) {
        std::string field;
        result.quoteLeftOpen = false;
        if (quote && text[at] == *quote) {
            ++at;
            result.quoteLeftOpen = true;
            while (at < text.size()) {
                if (text[at] != *quote) {
                    field += text[at++];
                } else if (at + 1 < text.size() && text[at + 1] == *quote) {
                    // A doubled quote stands for one and does not close the field: "a""b" reads as
                    // a"b.
                    field += *quote;
                    at += 2;
                } else {
                    ++at;
                    result.quoteLeftOpen = false;
                    break;
                }
            }
        } else {
            while (at < text.size() && !IsBlank(text[at]) && text[at] != delimiter)
                field += text[at++];
        }
        result.fields.push_back(field);
        skipBlanks();
        if (at < text.size() && text[at] == delimiter) {
            // A delimiter as the very last byte adds an empty field: "a," gives two fields, but
            // with a blank after the comma just one.
            if (at + 1 == text.size())
                result.fields.emplace_back();
            ++at;
            skipBlanks();
        }
    }
    return result;
}

inline std::string JoinCommaText(const std::vector<std::string>& fields, char delimiter, char quote)
{
    // A lone empty field needs its quotes, since an empty line would split into no fields.
    if (fields.size() == 1 && fields[0].empty())
        return {quote, quote};
    std::string line;
    for (const std::string& field : fields) {
        bool quoted = false;
        for (char c : field)
            quoted = quoted || IsBlank(c) || c == quote || c == delimiter;
        if (quoted) {
            line += quote;
            for (char c : field) {
                line += c;
                if (c == quote)
                    line += quote;
            }
            line += quote;
        } else {
            line += field;
        }
        line += delimiter;
    }
    // Takes off the delimiter added after the last field; with no fields there is none.
    if (!line.empty())
        line.pop_back();
    return line;
}

} // namespace reference
