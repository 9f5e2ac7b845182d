#include "text/sjis.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace kurovane {
namespace {

// glibc's CP932 (not SHIFT_JIS, which rejects the Windows additions such as ① ㈱ ～ －).
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts text; skipUnit says how many bytes one unconvertible input character spans (at least
    // one, at most what is left).
    template <typename SkipUnit>
    std::string Convert(std::string_view text, SkipUnit skipUnit)
    {
        std::string out;
        out.reserve(text.size() * 3 / 2 + 8);
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(text.data());
        size_t inLeft = text.size();
        char buffer[4096];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            size_t rc = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            out.append(buffer, outPtr - buffer);
            if (rc != static_cast<size_t>(-1))
                break;
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a character cut off at the end): one "?" for it, then go on.
            const size_t skip = skipUnit(reinterpret_cast<const unsigned char*>(in), inLeft);
            in += skip;
            inLeft -= skip;
            out += '?';
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

// A lead byte with a byte of the trail range after it is one character; anything else is one byte,
// so that an ASCII byte after a stray lead byte is kept.
size_t SjisUnit(const unsigned char* at, size_t left)
{
    return left >= 2 && IsSjisLead(at[0]) && at[1] >= 0x40 && at[1] <= 0xFC && at[1] != 0x7F ? 2 : 1;
}

// A whole sequence that the code page lacks is one character; a broken or cut-off one is one byte,
// so that the characters after it are kept.
size_t Utf8Unit(const unsigned char* at, size_t left)
{
    const unsigned char lead = at[0];
    const size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                                                         : 1;
    if (length > left)
        return 1;
    for (size_t i = 1; i < length; ++i)
        if ((at[i] & 0xC0) != 0x80)
            return 1;
    return length;
}

bool IsAscii(std::string_view text)
{
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

} // namespace

std::string SjisToUtf8(std::string_view sjis)
{
    // ASCII is the same in both; most coordinate and number texts never reach iconv.
    if (IsAscii(sjis))
        return std::string(sjis);
    thread_local Converter converter("UTF-8", "CP932");
    return converter.Convert(sjis, SjisUnit);
}

std::string Utf8ToSjis(std::string_view utf8)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    thread_local Converter converter("CP932", "UTF-8");
    return converter.Convert(utf8, Utf8Unit);
}

} // namespace kurovane
