// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/comma_text.h"

#include "io/ascii.h"
#include "io/short_copy.h"

#include <algorithm>
#include <array>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kurovane {
namespace {

// Bytes that end an unquoted field: the blanks and the delimiter.
// No Shift_JIS trail byte lies in 0x00-0x20 or equals the quote and delimiter bytes we use, so a
// plain byte scan sees the same characters as a character-wise one.
class FieldEnds {
public:
    explicit FieldEnds(char delimiter) : delimiter_(delimiter) {}

    // Where the first such byte stands in text from `from` on; text.size() if none.
    size_t Find(std::string_view text, size_t from) const
    {
        while (from < text.size() && !IsEnd(text[from]))
            ++from;
        return from;
    }

private:
    bool IsEnd(char c) const { return IsBlank(static_cast<unsigned char>(c)) || c == delimiter_; }

    char delimiter_;
};

// Navi records are split into their fields record by record, the largest part of reading them:
// the blanks are found sixteen bytes at a time where the processor has SSE2 (every x86-64 one),
// which takes a third off the split's time against a byte-wise scan.
#ifdef __SSE2__
__m128i Load16(const char* at)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// One bit for each blank (a byte b with b - 1 below 0x20, unsigned: 0x00 wraps to 0xFF) among
// sixteen bytes.
unsigned BlankBits(__m128i bytes)
{
    const __m128i less = _mm_sub_epi8(bytes, _mm_set1_epi8(1));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(less, _mm_set1_epi8(0x1F)), less)));
}
#endif

// One bit for each blank among the `count` (at most 64) bytes at `at`; the bits past them set, as
// if blanks followed.
uint64_t BlankBits(const char* at, size_t count)
{
    uint64_t bits = count < 64 ? ~uint64_t{0} << count : 0;
    size_t i = 0;
#ifdef __SSE2__
    for (; i + 16 <= count; i += 16)
        bits |= uint64_t{BlankBits(Load16(at + i))} << i;
#endif
    for (; i < count; ++i)
        bits |= uint64_t{IsBlank(static_cast<unsigned char>(at[i]))} << i;
    return bits;
}

// Split with a blank for delimiter and no quote (navi records): the blanks around a delimiter
// are skipped with it, so a field is a run of bytes other than blanks, and no field is empty. The
// runs are read from the blanks' bits, 64 bytes at a time, rather than looked for field by field.
void SplitBlankSeparated(std::string_view text, std::vector<std::string_view>& fields)
{
    bool inField = false;
    size_t start = 0;
    for (size_t base = 0; base < text.size(); base += 64) {
        const uint64_t blanks = BlankBits(text.data() + base, std::min<size_t>(64, text.size() - base));
        // A field starts at a byte that is not a blank after one that is, and ends at a blank after
        // one that is not; the byte before the first is the last block's last.
        const uint64_t before = ~blanks << 1 | (inField ? 1 : 0);
        uint64_t starts = ~blanks & ~before, ends = blanks & before;
        for (;;) {
            uint64_t& next = inField ? ends : starts;
            if (!next)
                break;
            const size_t at = base + static_cast<size_t>(__builtin_ctzll(next));
            next &= next - 1;
            if (inField)
                fields.emplace_back(text.data() + start, at - start); // within text: no bounds check
            else
                start = at;
            inField = !inField;
        }
    }
    if (inField)
        fields.emplace_back(text.data() + start, text.size() - start);
}

} // namespace

void SplitCommaText(std::string_view text, char delimiter, std::optional<char> quote, FieldViews& out)
{
    out.fields.clear();
    out.storage.clear();
    if (!quote && IsBlank(static_cast<unsigned char>(delimiter))) {
        SplitBlankSeparated(text, out.fields);
        return;
    }
    // Unquoted text is never longer than the text, so the storage never moves under its views.
    out.storage.reserve(text.size());
    const FieldEnds ends(delimiter); // a quote inside an unquoted field is text
    const size_t n = text.size();
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < n && IsBlank(static_cast<unsigned char>(text[i])))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        if (quote && text[i] == *quote) {
            const size_t begin = ++i;
            size_t end = n;
            std::optional<size_t> stored; // where the field starts in storage, once a doubled quote is seen
            for (;;) {
                const size_t close = text.find(*quote, i);
                if (close == std::string_view::npos) {
                    // A missing closing quote takes the rest of the text, last character included.
                    if (stored)
                        out.storage.append(text.substr(i));
                    i = n;
                    break;
                }
                if (close + 1 < n && text[close + 1] == *quote) {
                    // A doubled quote is one quote: the text up to and including the first of them.
                    const size_t from = stored ? i : begin;
                    if (!stored)
                        stored = out.storage.size();
                    out.storage.append(text.substr(from, close + 1 - from));
                    i = close + 2;
                    continue;
                }
                if (stored)
                    out.storage.append(text.substr(i, close - i));
                end = close;
                i = close + 1;
                break;
            }
            out.fields.push_back(stored ? std::string_view(out.storage).substr(*stored)
                                        : text.substr(begin, end - begin));
        } else {
            const size_t start = i;
            i = ends.Find(text, i);
            out.fields.push_back(text.substr(start, i - start));
        }
        skipBlanks();
        if (i < n && text[i] == delimiter) {
            if (i + 1 == n)
                out.fields.emplace_back();
            ++i;
            skipBlanks();
        }
    }
}

void SplitCommaText(std::string_view text, char delimiter, std::optional<char> quote, Fields& out)
{
    // Reuse the list's strings: a reader splits millions of lines into the same list.
    thread_local FieldViews views;
    SplitCommaText(text, delimiter, quote, views);
    out.resize(views.fields.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i].assign(views.fields[i]);
}

Fields SplitCommaText(std::string_view text, char delimiter, std::optional<char> quote)
{
    Fields out;
    SplitCommaText(text, delimiter, quote, out);
    return out;
}

void AppendCommaField(std::string_view field, char delimiter, char quote, std::string& out)
{
    const size_t start = out.size();
    out.resize(start + CommaFieldBound(field.size()));
    out.resize(static_cast<size_t>(WriteCommaField(field, delimiter, quote, out.data() + start) - out.data()));
}

char* WriteCommaField(std::string_view field, char delimiter, char quote, char* out)
{
    // The bytes that make a field quoted, by table: a writer asks for every field with the same
    // delimiter and quote, so the table of the last pair asked for is kept.
    thread_local std::array<bool, 256> quoted{};
    thread_local int pair = -1;
    if (const int asked = static_cast<unsigned char>(delimiter) << 8 | static_cast<unsigned char>(quote); asked != pair) {
        for (int c = 0; c < 256; ++c)
            quoted[static_cast<size_t>(c)] = IsBlank(static_cast<unsigned char>(c)) || c == static_cast<unsigned char>(delimiter) ||
                                             c == static_cast<unsigned char>(quote);
        pair = asked;
    }
    if (std::none_of(field.begin(), field.end(), [](char c) { return quoted[static_cast<unsigned char>(c)]; }))
        return ShortCopy(out, field.data(), field.size());
    *out++ = quote;
    for (const char c : field) {
        *out++ = c;
        if (c == quote)
            *out++ = quote;
    }
    *out++ = quote;
    return out;
}

void AppendJoinedCommaText(const Fields& fields, char delimiter, char quote, std::string& out)
{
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
        AppendCommaField(field, delimiter, quote, out);
    }
}

std::string JoinCommaText(const Fields& fields, char delimiter, char quote)
{
    std::string out;
    AppendJoinedCommaText(fields, delimiter, quote, out);
    return out;
}

void QuoteScan::Feed(std::string_view text)
{
    for (const char c : text) {
        if (state_ == State::Quoted) {
            if (c == quote_)
                state_ = State::QuoteSeen;
            continue;
        }
        if (state_ == State::QuoteSeen && c == quote_) {
            state_ = State::Quoted; // a doubled quote inside the field
            continue;
        }
        if (state_ == State::Unquoted) {
            if (c == delimiter_ || IsBlank(static_cast<unsigned char>(c)))
                state_ = State::FieldStart;
            continue;
        }
        // At the start of a field, or just past a closing quote, which reads on as a field start.
        if (c == quote_)
            state_ = State::Quoted;
        else if (c == delimiter_ || IsBlank(static_cast<unsigned char>(c)))
            state_ = State::FieldStart;
        else
            state_ = State::Unquoted;
    }
}

} // namespace kurovane
