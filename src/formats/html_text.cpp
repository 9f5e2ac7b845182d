// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/html_text.h"

#include "io/libxml_setup.h"

#include <libxml/HTMLparser.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

namespace kurovane {
namespace {

// Elements after which a browser starts a new line.
bool EndsLine(std::string_view name)
{
    static constexpr std::array<std::string_view, 16> kBlocks{
        "p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6", "table", "ul", "ol", "dd", "dt", "blockquote",
    };
    for (std::string_view block : kBlocks)
        if (name == block)
            return true;
    return false;
}

// White space is held back as a flag and written only when visible text follows on the same line,
// so runs collapse: "a \n b" gives "a b". The state lives in members because the parser may
// deliver one text in several calls: "a " and then "b" still gives "a b".
class TextCollector {
public:
    void Characters(std::string_view text)
    {
        if (hidden_ > 0)
            return;
        for (char c : text) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                space_ = true;
                continue;
            }
            // No space goes at the start of the text or of a line.
            if (space_ && !out_.empty() && out_.back() != '\n')
                out_ += ' ';
            space_ = false;
            out_ += c;
        }
    }

    // With always set, even an empty line gets its break, so two br in a row leave a blank line.
    // Otherwise a break is added only after text: the ends of li and ul together give one.
    void Break(bool always)
    {
        while (!out_.empty() && out_.back() == ' ')
            out_.pop_back();
        if (always || (!out_.empty() && out_.back() != '\n'))
            out_ += '\n';
        space_ = false;
    }

    // Script and style contents are no text a browser shows.
    void Hide(bool start) { hidden_ += start ? 1 : (hidden_ > 0 ? -1 : 0); }

    // Trims line breaks and spaces at both ends; those inside stay.
    std::string Take()
    {
        size_t begin = 0;
        while (begin < out_.size() && (out_[begin] == '\n' || out_[begin] == ' '))
            ++begin;
        size_t end = out_.size();
        while (end > begin && (out_[end - 1] == '\n' || out_[end - 1] == ' '))
            --end;
        // A no-break space has no place in Shift_JIS; it shows as a space.
        std::string text;
        for (size_t i = begin; i < end; ++i) {
            if (out_[i] == '\xC2' && i + 1 < end && out_[i + 1] == '\xA0') {
                text += ' ';
                // Skips the second byte of the pair; the loop's own step passes the first.
                ++i;
            } else {
                text += out_[i];
            }
        }
        return text;
    }

private:
    std::string out_;
    bool space_ = false;
    // Open script and style elements. A stray end tag cannot take it below zero, which would upset
    // the count for the next one.
    int hidden_ = 0;
};

// A null name becomes an empty view, which matches no element.
std::string_view Name(const xmlChar* name)
{
    return name ? std::string_view(reinterpret_cast<const char*>(name)) : std::string_view();
}

void OnCharacters(void* self, const xmlChar* text, int length)
{
    static_cast<TextCollector*>(self)->Characters(
        std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(length)));
}

bool IsHidden(std::string_view name)
{
    return name == "script" || name == "style";
}

void OnStart(void* self, const xmlChar* name, const xmlChar**)
{
    if (Name(name) == "br")
        static_cast<TextCollector*>(self)->Break(true);
    else if (IsHidden(Name(name)))
        static_cast<TextCollector*>(self)->Hide(true);
}

void OnEnd(void* self, const xmlChar* name)
{
    if (EndsLine(Name(name)))
        static_cast<TextCollector*>(self)->Break(false);
    else if (IsHidden(Name(name)))
        static_cast<TextCollector*>(self)->Hide(false);
}

void IgnoreError(void*, xmlError*) {}

} // namespace

std::string HtmlToText(std::string_view html)
{
    InitialiseLibxml();
    TextCollector collector;
    htmlSAXHandler sax;
    // Callbacks left null are skipped by the parser. Without a cdataBlock, script and style
    // contents arrive as characters, so hidden_ has to keep them out.
    std::memset(&sax, 0, sizeof sax);
    // Without this mark libxml2 does not use the serror callback.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElement = OnStart;
    sax.endElement = OnEnd;
    sax.characters = OnCharacters;
    // White space between inline elements still separates words, so it is collected like other
    // text.
    sax.ignorableWhitespace = OnCharacters;
    sax.serror = IgnoreError; // broken markup still has its text
    htmlParserCtxtPtr parser = htmlCreatePushParserCtxt(&sax, &collector, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
    if (!parser)
        return std::string(html);
    htmlCtxtUseOptions(parser, HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    // The length is an int, so at most INT_MAX bytes are read. The final 1 ends the input, which
    // makes the parser deliver what it still holds. The result is ignored: the text collected so
    // far counts.
    htmlParseChunk(parser, html.data(), static_cast<int>(std::min<size_t>(html.size(), INT_MAX)), 1);
    htmlFreeParserCtxt(parser);
    return collector.Take();
}

} // namespace kurovane
