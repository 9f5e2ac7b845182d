#include "xml/cp932_encoding.h"

#include <libxml/encoding.h>

#include <cerrno>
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

// libxml2's contract: convert what fits, report bytes consumed and produced; a sequence cut off at
// the end of the input is left for the next call; -2 for a sequence that cannot be converted.
int Convert(const Descriptor& descriptor, unsigned char* out, int* outlen, const unsigned char* in, int* inlen)
{
    if (!descriptor.valid())
        return -1;
    iconv_t cd = descriptor.get();
    if (!in || !out || !outlen || !inlen) {
        if (outlen)
            *outlen = 0;
        if (inlen)
            *inlen = 0;
        return 0;
    }
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = reinterpret_cast<char*>(const_cast<unsigned char*>(in));
    size_t inLeft = static_cast<size_t>(*inlen);
    char* outPtr = reinterpret_cast<char*>(out);
    size_t outLeft = static_cast<size_t>(*outlen);
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    const int error = errno;
    *inlen -= static_cast<int>(inLeft);
    *outlen -= static_cast<int>(outLeft);
    if (rc == static_cast<size_t>(-1) && error == EILSEQ)
        return -2;
    return *outlen;
}

int Cp932ToUtf8(unsigned char* out, int* outlen, const unsigned char* in, int* inlen)
{
    thread_local Descriptor cd("UTF-8", "CP932");
    return Convert(cd, out, outlen, in, inlen);
}

int Utf8ToCp932(unsigned char* out, int* outlen, const unsigned char* in, int* inlen)
{
    thread_local Descriptor cd("CP932", "UTF-8");
    return Convert(cd, out, outlen, in, inlen);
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
