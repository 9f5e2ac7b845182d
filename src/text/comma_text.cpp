/*
 * Splits text in one scan from left to right, and joins fields by quoting those that hold a blank,
 * a quote or the delimiter, so that with a delimiter that is no blank the joined line splits back
 * into the same fields.
 */
#include "text/comma_text.h"

namespace kurovane {
namespace {

// No Shift_JIS trail byte lies in 0x00-0x20 or equals the quote and delimiter bytes we use,
// so a plain byte scan sees the same characters as a character-wise one.
inline bool IsBlank(unsigned char c)
{
    // Zero is left out, so a NUL byte stays part of its field.
    return c >= 0x01 && c <= 0x20;
}

bool NeedsQuotes(std::string_view field, char delimiter, char quote)
{
    for (unsigned char c : field)
        if (IsBlank(c) || c == static_cast<unsigned char>(quote) || c == static_cast<unsigned char>(delimiter))
            return true;
    return false;
}

} // namespace

void SplitCommaText(std::string_view text, char delimiter, std::optional<char> quote, Fields& out)
{
    out.clear();
    const size_t n = text.size();
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < n && IsBlank(static_cast<unsigned char>(text[i])))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        std::string& field = out.emplace_back();
        // A quote opens a quoted field only as the first character; in a"b it is plain text.
        if (quote && text[i] == *quote) {
            ++i;
            while (i < n) {
                if (text[i] == *quote) {
                    // A doubled quote stands for one and does not close the field: "a""b" gives
                    // a"b.
                    if (i + 1 < n && text[i + 1] == *quote) {
                        field += *quote;
                        i += 2;
                        continue;
                    }
                    ++i; // the closing quote
                    break;
                }
                field += text[i++];
            }
            // A missing closing quote takes the rest of the text, last character included.
        } else {
            size_t start = i;
            while (i < n && text[i] != delimiter && !IsBlank(static_cast<unsigned char>(text[i])))
                ++i;
            field.assign(text.substr(start, i - start));
        }
        skipBlanks();
        // The delimiter is optional, since blanks alone also part fields: both a b and a , b give
        // two.
        if (i < n && text[i] == delimiter) {
            // A delimiter as the very last character still adds an empty field, so a, gives two;
            // the loop would end without making it.
            if (i + 1 == n)
                out.emplace_back();
            ++i;
            skipBlanks();
        }
    }
}

Fields SplitCommaText(std::string_view text, char delimiter, std::optional<char> quote)
{
    Fields out;
    SplitCommaText(text, delimiter, quote, out);
    return out;
}

void AppendJoinedCommaText(const Fields& fields, char delimiter, char quote, std::string& out)
{
    // A lone empty field is written as two quotes, because an empty line would split into no
    // fields at all.
    if (fields.size() == 1 && fields[0].empty()) {
        out += quote;
        out += quote;
        return;
    }
    bool first = true;
    for (const std::string& field : fields) {
        if (!first)
            out += delimiter;
        first = false;
        if (!NeedsQuotes(field, delimiter, quote)) {
            out += field;
            continue;
        }
        out += quote;
        for (char c : field) {
            if (c == quote)
                out += quote;
            out += c;
        }
        out += quote;
    }
}

std::string JoinCommaText(const Fields& fields, char delimiter, char quote)
{
    std::string out;
    AppendJoinedCommaText(fields, delimiter, quote, out);
    return out;
}

} // namespace kurovane
