// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/xml_stream.h"

#include "io/errors.h"
#include "io/libxml_setup.h"

#include <algorithm>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>
#include <stdexcept>
#include <string>
#include <utility>

namespace kurovane {
namespace {

std::string_view View(const xmlChar* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

void IgnoreMessage(void*, const char*, ...) {}
void IgnoreError(void*, xmlError*) {}

// Some of libxml2's errors (input encoding, the push parser's own) bypass the parser's handlers and
// go to the library's global ones, which print to stderr; while a piece is parsed they go nowhere.
// (The parser still records them, and Check reports them.)
class QuietErrors {
public:
    QuietErrors()
        : generic_(xmlGenericError), genericContext_(xmlGenericErrorContext), structured_(xmlStructuredError),
          structuredContext_(xmlStructuredErrorContext)
    {
        xmlSetGenericErrorFunc(nullptr, IgnoreMessage);
        xmlSetStructuredErrorFunc(nullptr, IgnoreError);
    }
    ~QuietErrors()
    {
        xmlSetGenericErrorFunc(genericContext_, generic_);
        xmlSetStructuredErrorFunc(structuredContext_, structured_);
    }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    xmlGenericErrorFunc generic_;
    void* genericContext_;
    xmlStructuredErrorFunc structured_;
    void* structuredContext_;
};

// Whether a libxml2 name (NUL-terminated, or null for none) is `name`, without measuring it first:
// attributes are looked up once per element, and most elements of a large part are small.
bool SameName(const xmlChar* text, std::string_view name)
{
    if (!text)
        return name.empty();
    for (const char c : name)
        if (*text == 0 || *text++ != static_cast<unsigned char>(c))
            return false;
    return *text == 0;
}

} // namespace

std::optional<std::string_view> XmlAttributes::Find(std::string_view nsUri, std::string_view localName) const
{
    // libxml2 gives five pointers per attribute: local name, prefix, URI, value start, value end.
    for (int i = 0; i < count_; ++i) {
        const unsigned char** a = items_ + 5 * i;
        if (SameName(a[0], localName) && SameName(a[2], nsUri))
            return std::string_view(reinterpret_cast<const char*>(a[3]), static_cast<size_t>(a[4] - a[3]));
    }
    return std::nullopt;
}

std::optional<std::string_view> XmlAttributes::FindAny(std::string_view localName) const
{
    for (int i = 0; i < count_; ++i) {
        const unsigned char** a = items_ + 5 * i;
        if (SameName(a[0], localName))
            return std::string_view(reinterpret_cast<const char*>(a[3]), static_cast<size_t>(a[4] - a[3]));
    }
    return std::nullopt;
}

// The SAX callbacks; a handler's exception is held and rethrown once libxml2 has returned, since
// it must not unwind through C frames.
struct XmlStreamCallbacks {
    static XmlStream& Stream(void* context)
    {
        return *static_cast<XmlStream*>(static_cast<xmlParserCtxtPtr>(context)->_private);
    }
    template <typename Call>
    static void Guard(void* context, Call call)
    {
        XmlStream& stream = Stream(context);
        if (stream.stopped_)
            return;
        try {
            call(stream.handler_);
        } catch (...) {
            stream.handlerError_ = std::current_exception();
            stream.stopped_ = true;
            xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
        }
    }
    // A namespace's URI is one interned string, the same for every element in it: its length is
    // measured once, not at each of a large part's million elements.
    static std::string_view Uri(void* context, const xmlChar* uri)
    {
        XmlStream& stream = Stream(context);
        if (uri != stream.lastUri_) {
            stream.lastUri_ = uri;
            stream.lastUriView_ = View(uri);
        }
        return stream.lastUriView_;
    }
    static void Start(void* context, const xmlChar* localName, const xmlChar*, const xmlChar* uri, int, const xmlChar**,
                      int attributeCount, int, const xmlChar** attributes)
    {
        Guard(context, [&](XmlStreamHandler& handler) {
            handler.StartElement(Uri(context, uri), View(localName), XmlAttributes(attributes, attributeCount));
        });
    }
    static void End(void* context, const xmlChar* localName, const xmlChar*, const xmlChar* uri)
    {
        Guard(context, [&](XmlStreamHandler& handler) { handler.EndElement(Uri(context, uri), View(localName)); });
    }
    static void Text(void* context, const xmlChar* text, int length)
    {
        Guard(context, [&](XmlStreamHandler& handler) {
            handler.Characters(std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(length)));
        });
    }
    static void Doctype(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        XmlStream& stream = Stream(context);
        stream.doctype_ = true;
        xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
    }
    static xmlEntityPtr NoEntity(void*, const xmlChar*) { return nullptr; }
    static void Quiet(void*, const char*, ...) {}
};

XmlStream::XmlStream(XmlStreamHandler& handler) : handler_(handler)
{
    InitialiseLibxml();
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &XmlStreamCallbacks::Start;
    sax.endElementNs = &XmlStreamCallbacks::End;
    sax.characters = &XmlStreamCallbacks::Text;
    sax.cdataBlock = &XmlStreamCallbacks::Text;
    sax.internalSubset = &XmlStreamCallbacks::Doctype;
    sax.getEntity = &XmlStreamCallbacks::NoEntity;
    sax.warning = &XmlStreamCallbacks::Quiet;
    sax.error = &XmlStreamCallbacks::Quiet;
    sax.fatalError = &XmlStreamCallbacks::Quiet;
    context_ = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr);
    if (!context_)
        throw std::bad_alloc();
    context_->_private = this;
    xmlCtxtUseOptions(context_, XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

XmlStream::~XmlStream()
{
    xmlFreeParserCtxt(context_);
}

int64_t XmlStream::Line() const
{
    return context_->input ? context_->input->line : 0;
}

void XmlStream::Check(int result)
{
    if (handlerError_)
        std::rethrow_exception(std::exchange(handlerError_, nullptr));
    if (doctype_)
        throw XmlParseError("a document type declaration is not accepted here");
    if (stopped_)
        return;
    if (result != 0 || !context_->wellFormed) {
        const xmlError* error = xmlCtxtGetLastError(context_);
        throw XmlParseError(error && error->message ? error->message : "not well-formed");
    }
}

void XmlStream::Feed(const char* data, size_t size)
{
    // libxml2 takes an int length: feed very large pieces in parts.
    constexpr size_t kPiece = 1 << 20;
    while (!stopped_ && !doctype_ && size > 0) {
        const size_t piece = std::min(size, kPiece);
        int result = 0;
        {
            const QuietErrors quiet;
            result = xmlParseChunk(context_, data, static_cast<int>(piece), 0);
        }
        Check(result);
        data += piece;
        size -= piece;
    }
    Check(0);
}

void XmlStream::Finish()
{
    if (stopped_ || doctype_)
        return Check(0);
    int result = 0;
    {
        const QuietErrors quiet;
        result = xmlParseChunk(context_, nullptr, 0, 1);
    }
    Check(result);
}

void XmlStream::Stop()
{
    stopped_ = true;
    xmlStopParser(context_);
}

} // namespace kurovane
