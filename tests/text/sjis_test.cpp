#include "text/sjis.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>

namespace {

// The whole text through one iconv call, skipping a character iconv cannot convert (a lead byte
// with a trail byte after it; a lead byte on its own otherwise) with a "?": what the decoder must
// give for every text.
std::string WholeTextIconv(iconv_t cd, std::string_view sjis)
{
    std::string out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(sjis.data());
    size_t inLeft = sjis.size();
    while (inLeft > 0) {
        char buffer[64];
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (rc != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        const auto lead = static_cast<unsigned char>(in[0]);
        const auto trail = inLeft >= 2 ? static_cast<unsigned char>(in[1]) : 0;
        const size_t skip = kurovane::IsSjisLead(lead) && trail >= 0x40 && trail <= 0xFC && trail != 0x7F ? 2 : 1;
        in += skip;
        inLeft -= skip;
        out += '?';
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

} // namespace

TEST(Sjis, DecodesEveryByteAndPairAsIconvDoesOnTheWholeText)
{
    const iconv_t cd = iconv_open("UTF-8", "CP932");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int first = 0x80; first < 0x100; ++first) {
        const std::string alone{'a', static_cast<char>(first)};
        ASSERT_EQ(kurovane::SjisToUtf8(alone), WholeTextIconv(cd, alone)) << first;
        for (int second = 0; second < 0x100; ++second) {
            const std::string text{'a', static_cast<char>(first), static_cast<char>(second), 'b', '\x82', '\xa0'};
            ASSERT_EQ(kurovane::SjisToUtf8(text), WholeTextIconv(cd, text)) << first << " " << second;
        }
    }
    iconv_close(cd);
}
