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

    // Converts text; skipUnit says how many bytes one unconvertible input character spans.
    template <typename SkipUnit>
    std::string Convert(std::string_view text, SkipUnit skipUnit, bool* replaced = nullptr)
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
            size_t skip = std::min(inLeft, skipUnit(static_cast<unsigned char>(*in), inLeft));
            in += skip;
            inLeft -= skip;
            out += '?';
            if (replaced)
                *replaced = true;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

size_t SjisUnit(unsigned char lead, size_t left)
{
    return IsSjisLead(lead) && left >= 2 ? 2 : 1;
}

size_t Utf8Unit(unsigned char lead, size_t)
{
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    return 1;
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
    bool ignored = false;
    return Utf8ToSjis(utf8, ignored);
}

std::string Utf8ToSjis(std::string_view utf8, bool& replaced)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    thread_local Converter converter("CP932", "UTF-8");
    return converter.Convert(utf8, Utf8Unit, &replaced);
}

} // namespace kurovane
