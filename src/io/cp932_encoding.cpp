// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/cp932_encoding.h"

#include "io/sjis.h"

#include <libxml/encoding.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <stdexcept>

namespace kurovane {
namespace {

// Called from C: nothing may throw here, a descriptor that cannot be opened fails the conversion.
class Descriptor {
public:
    Descriptor(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Descriptor()
    {
        if (valid())
            iconv_close(cd_);
    }
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

// The end of the run of non-ASCII characters starting at `pos`. In Shift_JIS a trail byte may lie
// in the ASCII range, so a lead byte takes the next byte with it; UTF-8 never reuses ASCII bytes.
size_t SjisRunEnd(const unsigned char* in, size_t pos, size_t size)
{
    while (pos < size && in[pos] >= 0x80)
        pos += IsSjisLead(in[pos]) && pos + 1 < size ? 2 : 1;
    return pos;
}

size_t Utf8RunEnd(const unsigned char* in, size_t pos, size_t size)
{
    while (pos < size && in[pos] >= 0x80)
        ++pos;
    return pos;
}

// libxml2's contract: convert what fits, report bytes consumed and produced; a sequence cut off at
// the end of the input is left for the next call; -2 for a sequence that cannot be converted.
// ASCII is the same on both sides and is copied; only the runs of other characters go through
// iconv, whose cost per call is most of what converting a mostly-ASCII document costs.
int Convert(const Descriptor& descriptor, unsigned char* out, int* outlen, const unsigned char* in, int* inlen,
            size_t (*runEnd)(const unsigned char*, size_t, size_t))
{
    if (!descriptor.valid())
        return -1;
    if (!in || !out || !outlen || !inlen) {
        if (outlen)
            *outlen = 0;
        if (inlen)
            *inlen = 0;
        return 0;
    }
    const size_t inSize = static_cast<size_t>(*inlen), outSize = static_cast<size_t>(*outlen);
    size_t i = 0, o = 0;
    int result = 0;
    while (i < inSize) {
        size_t asciiEnd = i;
        while (asciiEnd < inSize && in[asciiEnd] < 0x80)
            ++asciiEnd;
        const size_t copied = std::min(asciiEnd - i, outSize - o);
        std::memcpy(out + o, in + i, copied);
        i += copied;
        o += copied;
        if (i < asciiEnd || i == inSize)
            break; // the output is full, or everything is converted
        char* inPtr = reinterpret_cast<char*>(const_cast<unsigned char*>(in + i));
        size_t inLeft = runEnd(in, i, inSize) - i;
        char* outPtr = reinterpret_cast<char*>(out + o);
        size_t outLeft = outSize - o;
        iconv(descriptor.get(), nullptr, nullptr, nullptr, nullptr);
        const size_t rc = iconv(descriptor.get(), &inPtr, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        i = static_cast<size_t>(reinterpret_cast<unsigned char*>(inPtr) - in);
        o = static_cast<size_t>(reinterpret_cast<unsigned char*>(outPtr) - out);
        if (rc == static_cast<size_t>(-1)) {
            // EILSEQ: not convertible; E2BIG: the output is full; EINVAL: cut off at the end.
            if (error == EILSEQ)
                result = -2;
            break;
        }
    }
    *inlen = static_cast<int>(i);
    *outlen = static_cast<int>(o);
    return result == -2 ? -2 : *outlen;
}

int Cp932ToUtf8(unsigned char* out, int* outlen, const unsigned char* in, int* inlen)
{
    thread_local Descriptor cd("UTF-8", "CP932");
    return Convert(cd, out, outlen, in, inlen, SjisRunEnd);
}

int Utf8ToCp932(unsigned char* out, int* outlen, const unsigned char* in, int* inlen)
{
    thread_local Descriptor cd("CP932", "UTF-8");
    return Convert(cd, out, outlen, in, inlen, Utf8RunEnd);
}

} // namespace

void RegisterCp932Encoding()
{
    // xmlNewCharEncodingHandler registers the handler itself.
    if (!xmlNewCharEncodingHandler("CP932", Cp932ToUtf8, Utf8ToCp932))
        throw std::runtime_error("cannot register the CP932 encoding");
    xmlAddEncodingAlias("CP932", "Shift_JIS");
}

} // namespace kurovane
