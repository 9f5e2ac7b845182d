// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/sjis.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>

namespace {

// The whole text through one iconv call, a "?" for each character iconv refuses, skipping as many
// bytes as skip says: what the table-driven converters must give for every text.
template <typename Skip>
std::string WholeTextIconv(iconv_t cd, std::string_view text, Skip skip, bool* replaced = nullptr)
{
    std::string out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char buffer[64];
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (rc != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        const size_t skipped = skip(reinterpret_cast<const unsigned char*>(in), inLeft);
        in += skipped;
        inLeft -= skipped;
        out += '?';
        if (replaced)
            *replaced = true;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

// Shift_JIS: a lead byte with a trail byte after it is one character; a lead byte on its own otherwise.
size_t SjisSkip(const unsigned char* at, size_t left)
{
    const unsigned char trail = left >= 2 ? at[1] : 0;
    return kurovane::IsSjisLead(at[0]) && trail >= 0x40 && trail <= 0xFC && trail != 0x7F ? 2 : 1;
}

// UTF-8: a whole well-shaped sequence; one byte of a broken or cut-off one.
size_t Utf8Skip(const unsigned char* at, size_t left)
{
    const unsigned char lead = at[0];
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 1;
    for (size_t i = 1; i < length; ++i)
        if (i >= left || (at[i] & 0xC0) != 0x80)
            length = 1;
    return length;
}

} // namespace

TEST(Sjis, DecodesEveryByteAndPairAsIconvDoesOnTheWholeText)
{
    const iconv_t cd = iconv_open("UTF-8", "CP932");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int first = 0x80; first < 0x100; ++first) {
        const std::string alone{'a', static_cast<char>(first)};
        ASSERT_EQ(kurovane::SjisToUtf8(alone), WholeTextIconv(cd, alone, SjisSkip)) << first;
        for (int second = 0; second < 0x100; ++second) {
            const std::string text{'a', static_cast<char>(first), static_cast<char>(second), 'b', '\x82', '\xa0'};
            ASSERT_EQ(kurovane::SjisToUtf8(text), WholeTextIconv(cd, text, SjisSkip)) << first << " " << second;
        }
    }
    iconv_close(cd);
}

// ASCII runs are copied whole, eight bytes at a time: runs of every length and alignment, every
// ASCII byte among them, around double-byte, half-width and broken characters.
TEST(Sjis, DecodesAsciiRunsBetweenCharactersAsIconvDoes)
{
    const iconv_t cd = iconv_open("UTF-8", "CP932");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string ascii;
    for (int c = 0; c < 0x80; ++c)
        ascii += static_cast<char>(c);
    for (const std::string character : {"\x82\xa0", "\xb1", "\x81", "\x80", "\xfd"}) {
        for (size_t before = 0; before < 20; ++before) {
            for (size_t after = 0; after < 20; ++after) {
                const std::string text = ascii.substr(before * 5, before) + character +
                                         ascii.substr(after * 3, after) + character;
                ASSERT_EQ(kurovane::SjisToUtf8(text), WholeTextIconv(cd, text, SjisSkip)) << before << " " << after;
            }
        }
    }
    iconv_close(cd);
}

namespace {

std::string Utf8Of(char32_t point)
{
    std::string s;
    if (point < 0x800) {
        s += static_cast<char>(0xC0 | (point >> 6));
    } else if (point < 0x10000) {
        s += static_cast<char>(0xE0 | (point >> 12));
        s += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (point >> 18));
        s += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    }
    s += static_cast<char>(0x80 | (point & 0x3F));
    return s;
}

} // namespace

TEST(Sjis, EncodesEveryCodePointAndBrokenSequenceAsIconvDoesOnTheWholeText)
{
    const iconv_t cd = iconv_open("CP932", "UTF-8");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    auto check = [&](const std::string& text) {
        bool expectedReplaced = false, replaced = false;
        const std::string expected = WholeTextIconv(cd, text, Utf8Skip, &expectedReplaced);
        ASSERT_EQ(kurovane::Utf8ToSjis(text, replaced), expected) << text;
        ASSERT_EQ(replaced, expectedReplaced) << text;
    };
    // Every character of the basic plane (surrogates included, which iconv refuses), a spread of
    // the others, and each twice so the second meets the filled table.
    for (int round = 0; round < 2; ++round)
        for (char32_t point = 0x80; point <= 0x10FFFF; point += point < 0x10000 ? 1 : 97)
            check("a" + Utf8Of(point) + "b\xe6\x9d\xb1");
    // Overlong forms, code points past U+10FFFF, stray continuation bytes, cut-off sequences.
    for (const char* text : {"\xc0\x80", "\xc1\xbf", "\xe0\x80\x80", "\xe0\x9f\xbf", "\xf0\x80\x80\x80",
                             "\xf4\x90\x80\x80", "\xf5\x80\x80\x80", "\xff\xfe", "\x80\xbf", "a\xe6\x9d",
                             "\xe6\x9d" "b", "\xf0\x9f\x98", "\xe6\x9d\xb1\xed\xa0\x80\xe6\x9d\xb1"})
        check(text);
    iconv_close(cd);
}
