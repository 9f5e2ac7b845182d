// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/sjis.h"

#include "io/short_copy.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>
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
            const size_t skip = skipUnit(reinterpret_cast<const unsigned char*>(in), inLeft);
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

// How many bytes at the start of text are ASCII, eight at a time while they are.
size_t AsciiPrefix(std::string_view text)
{
    size_t i = 0;
    for (uint64_t word = 0; i + 8 <= text.size(); i += 8) {
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080)
            break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
        ++i;
    return i;
}

// The code page decoded a character at a time from a table that iconv fills as characters are
// first met, so a text costs no iconv call once its characters are known. Each character is
// converted on its own exactly as the whole-text loop would meet it: a lead byte with the byte
// after it, any other byte alone; one with no character in the code page becomes "?".
class Cp932Decoder {
public:
    // ASCII is the same in the code page (the tests hold it to iconv), so a run of it is copied
    // whole; a character is copied at a fixed size from its table entry, its own size kept.
    char* Decode(std::string_view sjis, char* out)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(sjis.data());
        const size_t n = sjis.size();
        for (size_t i = 0; i < n;) {
            if (bytes[i] < 0x80) {
                const size_t run = AsciiPrefix(sjis.substr(i));
                out = ShortCopy(out, sjis.data() + i, run);
                i += run;
                continue;
            }
            const size_t unit = SjisUnit(bytes + i, n - i);
            const Char& c = unit == 2 ? Pair(bytes[i], bytes[i + 1]) : Single(bytes[i]);
            std::memcpy(out, c.utf8, unit == 2 ? 2 * kUtf8BytesPerSjisByte : kUtf8BytesPerSjisByte);
            out += c.size;
            i += unit;
        }
        return out;
    }

private:
    struct Char {
        uint8_t size = 0; // 0 until looked up; then the length of utf8
        char utf8[2 * kUtf8BytesPerSjisByte];
    };

    const Char& Single(unsigned char byte)
    {
        Char& c = singles_[byte];
        if (c.size == 0)
            Fill(c, std::string_view(reinterpret_cast<const char*>(&byte), 1));
        return c;
    }

    const Char& Pair(unsigned char lead, unsigned char trail)
    {
        std::unique_ptr<Char[]>& row = pairs_[lead];
        if (!row)
            row = std::make_unique<Char[]>(256);
        Char& c = row[trail];
        if (c.size == 0) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            Fill(c, std::string_view(bytes, 2));
        }
        return c;
    }

    void Fill(Char& c, std::string_view bytes)
    {
        std::string utf8 = converter_.Convert(bytes, SjisUnit);
        if (utf8.empty() || utf8.size() > kUtf8BytesPerSjisByte * bytes.size())
            utf8 = "?";
        std::copy(utf8.begin(), utf8.end(), c.utf8);
        c.size = static_cast<uint8_t>(utf8.size());
    }

    Converter converter_{"UTF-8", "CP932"};
    Char singles_[256];
    std::unique_ptr<Char[]> pairs_[256];
};

// The code page encoded a character at a time from a table that iconv fills as code points are
// first met, as the decoder above does the other way. Each UTF-8 sequence is converted on its own
// exactly as the whole-text loop would meet it: one the code page lacks becomes one "?", a broken
// or cut-off one costs a "?" per byte; overlong forms, surrogates and sequences past U+10FFFF are
// left to iconv, which refuses them.
class Cp932Encoder {
public:
    std::string Encode(std::string_view utf8, bool& replaced)
    {
        std::string out;
        out.reserve(utf8.size());
        const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
        const size_t n = utf8.size();
        for (size_t i = 0; i < n;) {
            if (bytes[i] < 0x80) {
                out += static_cast<char>(bytes[i++]);
                continue;
            }
            const size_t unit = Utf8Unit(bytes + i, n - i);
            const char32_t point = CodePoint(bytes + i, unit);
            if (point == kNone) {
                out += converter_.Convert(utf8.substr(i, unit), Utf8Unit, &replaced);
            } else {
                const Char& c = Lookup(point, utf8.substr(i, unit));
                out.append(c.sjis, c.size);
                replaced = replaced || c.replaced;
            }
            i += unit;
        }
        return out;
    }

private:
    static constexpr char32_t kNone = 0xFFFFFFFF;

    struct Char {
        bool known = false;
        bool replaced = false;
        uint8_t size = 0; // iconv drops some characters (tags) whole: 0 is a size too
        char sjis[2];
    };

    // The code point of a well-formed sequence in its shortest form; kNone for any other.
    static char32_t CodePoint(const unsigned char* at, size_t unit)
    {
        if (unit < 2)
            return kNone;
        char32_t point = at[0] & (0x7F >> unit);
        for (size_t i = 1; i < unit; ++i)
            point = (point << 6) | (at[i] & 0x3F);
        static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < kShortest[unit] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
            return kNone;
        return point;
    }

    const Char& Lookup(char32_t point, std::string_view bytes)
    {
        std::unique_ptr<Char[]>& row = rows_[point >> 8];
        if (!row)
            row = std::make_unique<Char[]>(256);
        Char& c = row[point & 0xFF];
        if (!c.known) {
            bool replaced = false;
            std::string sjis = converter_.Convert(bytes, Utf8Unit, &replaced);
            if (sjis.size() > sizeof c.sjis) {
                sjis = "?";
                replaced = true;
            }
            std::copy(sjis.begin(), sjis.end(), c.sjis);
            c.size = static_cast<uint8_t>(sjis.size());
            c.replaced = replaced;
            c.known = true;
        }
        return c;
    }

    Converter converter_{"CP932", "UTF-8"};
    std::unique_ptr<Char[]> rows_[0x110000 >> 8];
};

} // namespace

std::string SjisToUtf8(std::string_view sjis)
{
    if (AsciiPrefix(sjis) == sjis.size())
        return std::string(sjis); // no room for the longest form needed
    std::string utf8(kUtf8BytesPerSjisByte * sjis.size(), '\0');
    utf8.resize(static_cast<size_t>(SjisToUtf8(sjis, utf8.data()) - utf8.data()));
    return utf8;
}

char* SjisToUtf8(std::string_view sjis, char* out)
{
    if (sjis.empty())
        return out;
    // Most coordinate and number texts are ASCII throughout and need no table.
    const size_t ascii = AsciiPrefix(sjis);
    out = ShortCopy(out, sjis.data(), ascii);
    if (ascii == sjis.size())
        return out;
    thread_local Cp932Decoder decoder;
    return decoder.Decode(sjis.substr(ascii), out);
}

std::string Utf8ToSjis(std::string_view utf8)
{
    bool ignored = false;
    return Utf8ToSjis(utf8, ignored);
}

std::string Utf8ToSjis(std::string_view utf8, bool& replaced)
{
    if (AsciiPrefix(utf8) == utf8.size())
        return std::string(utf8);
    thread_local Cp932Encoder encoder;
    return encoder.Encode(utf8, replaced);
}

} // namespace kurovane
