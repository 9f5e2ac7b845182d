/*
 * Pulls bytes from a ChunkReader, pushes them through libxml2's SAX parser and hands element and
 * text events to an XmlEvents receiver. Each Feed call reads and parses one chunk, and the
 * callbacks run inside that call with the stream as their user data. They note failures in the
 * stream's members instead of throwing, and Check turns these into exceptions once the parser has
 * returned. Feed has to be called until it returns false, because the empty read at the end is
 * what completes the document.
 */
#include "sources/map_xml_stream.h"

#include "text/errors.h"
#include "xml/libxml_setup.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstring>

namespace kurovane {
namespace {

std::string_view View(const xmlChar* text)
{
    // libxml2 passes null for an absent namespace, and a string_view must not be built from a null
    // pointer.
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

constexpr size_t kChunkSize = 64 * 1024;

void IgnoreMessage(void*, const char*, ...) {}

// Some of libxml2's errors (input encoding, the push parser's own) bypass the parser's handler and
// go to the library's global ones, which print to stderr; while a chunk is parsed they come here.
class ErrorRoute {
public:
    // The initialisers save the current global handlers before the body replaces them.
    ErrorRoute(void* stream, xmlStructuredErrorFunc handler)
        : generic_(xmlGenericError), genericContext_(xmlGenericErrorContext), structured_(xmlStructuredError),
          structuredContext_(xmlStructuredErrorContext)
    {
        xmlSetGenericErrorFunc(nullptr, IgnoreMessage);
        xmlSetStructuredErrorFunc(stream, handler);
    }
    ~ErrorRoute()
    {
        xmlSetGenericErrorFunc(genericContext_, generic_);
        xmlSetStructuredErrorFunc(structuredContext_, structured_);
    }
    ErrorRoute(const ErrorRoute&) = delete;
    ErrorRoute& operator=(const ErrorRoute&) = delete;

private:
    xmlGenericErrorFunc generic_;
    void* genericContext_;
    xmlStructuredErrorFunc structured_;
    void* structuredContext_;
};

} // namespace

// Matches only attributes without a namespace. The value points into the parser's memory and is
// not null-terminated, so its length comes from the two pointers; a receiver has to copy what it
// keeps beyond the event.
bool XmlAttributes::Find(std::string_view localName, std::string_view& value) const
{
    // Five pointers per attribute: local name, prefix, namespace, value start, value end.
    for (int i = 0; i < count_; ++i) {
        const unsigned char* const* a = values_ + 5 * i;
        if (a[2] == nullptr && View(a[0]) == localName) {
            value = std::string_view(reinterpret_cast<const char*>(a[3]), static_cast<size_t>(a[4] - a[3]));
            return true;
        }
    }
    return false;
}

MapXmlStream::MapXmlStream(ChunkReader read, XmlEvents& events) : read_(std::move(read)), events_(events)
{
    InitialiseLibxml();
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = OnStart;
    sax.endElementNs = OnEnd;
    sax.characters = OnText;
    sax.cdataBlock = OnText;
    sax.internalSubset = OnDoctype;
    sax.serror = OnError;
    // The parser copies the handler table, so the local one may go out of scope. Passing this as
    // user data is what lets the static callbacks find their stream.
    parser_ = xmlCreatePushParserCtxt(&sax, this, nullptr, 0, nullptr);
    if (!parser_)
        throw Failure("cannot create the XML parser");
    xmlCtxtUseOptions(parser_, XML_PARSE_NONET);
}

MapXmlStream::~MapXmlStream()
{
    xmlFreeParserCtxt(parser_);
}

bool MapXmlStream::Feed()
{
    if (ended_)
        return false;
    char chunk[kChunkSize];
    const size_t size = read_(chunk, sizeof chunk);
    // An empty read marks the end of input and still goes to the parser as the final chunk, which
    // is how an unclosed element gets reported.
    ended_ = size == 0;
    int result = 0;
    {
        const ErrorRoute route(this, OnError);
        result = xmlParseChunk(parser_, chunk, static_cast<int>(size), ended_ ? 1 : 0);
    }
    Check(result);
    return !ended_;
}

void MapXmlStream::Check(int result)
{
    // The order matters: stopping the parser leaves an error of its own, so an exception from the
    // receiver and a document type are looked at before the general XML error.
    if (raised_)
        std::rethrow_exception(raised_);
    if (doctype_)
        throw Failure("a map file with a document type declaration");
    if (result != 0 || !parser_->wellFormed)
        throw Failure(firstError_.empty() ? "not well-formed XML" : firstError_);
}

// Runs a receiver's event without letting an exception unwind through libxml2's C code. The first
// exception is kept for Check to rethrow, and later events are dropped.
template <typename Call>
void MapXmlStream::Guard(Call call)
{
    if (raised_)
        return;
    try {
        call();
    } catch (...) {
        raised_ = std::current_exception();
        xmlStopParser(parser_);
    }
}

void MapXmlStream::OnStart(void* self, const xmlChar* name, const xmlChar*, const xmlChar* uri, int, const xmlChar**,
                           int attributeCount, int, const xmlChar** attributes)
{
    auto* stream = static_cast<MapXmlStream*>(self);
    stream->Guard([&] {
        stream->events_.StartElement(View(name), View(uri), XmlAttributes(attributes, attributeCount));
    });
}

void MapXmlStream::OnEnd(void* self, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* stream = static_cast<MapXmlStream*>(self);
    stream->Guard([&] { stream->events_.EndElement(); });
}

void MapXmlStream::OnText(void* self, const xmlChar* text, int length)
{
    auto* stream = static_cast<MapXmlStream*>(self);
    // One run of text may arrive in several calls, for instance when it crosses a chunk border, so
    // receivers have to append.
    stream->Guard([&] {
        stream->events_.Text(std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(length)));
    });
}

// Called before the declaration's internal subset is read, so no entity is ever declared.
void MapXmlStream::OnDoctype(void* self, const xmlChar*, const xmlChar*, const xmlChar*)
{
    auto* stream = static_cast<MapXmlStream*>(self);
    stream->doctype_ = true;
    xmlStopParser(stream->parser_);
}

void MapXmlStream::OnError(void* self, xmlError* error)
{
    auto* stream = static_cast<MapXmlStream*>(self);
    // Keeps the first message only, since later errors often follow from it, and copies it because
    // libxml2 owns the original.
    if (stream->firstError_.empty() && error && error->message)
        stream->firstError_ = error->message;
}

} // namespace kurovane
