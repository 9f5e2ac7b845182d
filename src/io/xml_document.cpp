// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/xml_document.h"

#include "io/errors.h"
#include "io/sjis.h"
#include "io/text_file.h"
#include "io/cp932_encoding.h"
#include "io/libxml_setup.h"

#include <libxml/parser.h>
#include <libxml/dict.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>

namespace kurovane {
namespace {

const xmlChar* Chars(const std::string& text)
{
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

std::string FromXml(const xmlChar* text)
{
    return text ? Utf8ToSjis(reinterpret_cast<const char*>(text)) : std::string();
}

// Refuses every external resource: DTDs, external entities, XInclude. Documents are read from
// memory, so the parser never needs a loader.
xmlParserInputPtr RefuseExternalEntity(const char*, const char*, xmlParserCtxtPtr)
{
    return nullptr;
}

// Collects the first error the parser reports; later ones are usually consequences of it.
class ErrorCapture {
public:
    ErrorCapture()
    {
        previousHandler_ = xmlStructuredError;
        previousContext_ = xmlStructuredErrorContext;
        xmlSetStructuredErrorFunc(this, &ErrorCapture::Handle);
    }
    ~ErrorCapture() { xmlSetStructuredErrorFunc(previousContext_, previousHandler_); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    // The first error, else the first warning, else a general text; Shift_JIS.
    std::string Message() const
    {
        if (!first_.empty())
            return first_;
        if (!firstWarning_.empty())
            return firstWarning_;
        return "the document could not be parsed";
    }

private:
    // Called from inside libxml2's C code, which an exception must never cross: a message that
    // cannot be built (out of memory) leaves its slot to the next message, or to the general text.
    static void Handle(void* self, xmlErrorPtr error) noexcept
    {
        auto* capture = static_cast<ErrorCapture*>(self);
        std::string& slot = error->level >= XML_ERR_ERROR ? capture->first_ : capture->firstWarning_;
        if (!slot.empty())
            return;
        try {
            std::string text = error->message ? error->message : "unknown error";
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
                text.pop_back();
            if (error->line > 0)
                text = "line " + std::to_string(error->line) + ": " + text;
            slot = Utf8ToSjis(text);
        } catch (...) {
        }
    }

    xmlStructuredErrorFunc previousHandler_;
    void* previousContext_;
    std::string first_;
    std::string firstWarning_;
};

// One parser context per thread, reset for every document: creating one, with its dictionary of
// names, costs about as much as parsing a small POIX file. Renewed when its dictionary has grown,
// so hostile documents with many names cannot make it grow without bound.
xmlParserCtxtPtr ParserContext()
{
    struct Owner {
        ~Owner() { xmlFreeParserCtxt(context); }
        xmlParserCtxtPtr context = nullptr;
    };
    thread_local Owner owner;
    if (owner.context && owner.context->dict && xmlDictSize(owner.context->dict) > 4096) {
        xmlFreeParserCtxt(owner.context);
        owner.context = nullptr;
    }
    if (!owner.context)
        owner.context = xmlNewParserCtxt();
    if (!owner.context)
        throw std::bad_alloc();
    return owner.context;
}

bool NameIs(const xmlNode* node, std::string_view name)
{
    if (node->type != XML_ELEMENT_NODE || !node->name)
        return false;
    std::string_view local(reinterpret_cast<const char*>(node->name));
    if (node->ns && node->ns->prefix) {
        // A qualified name matches as written: "prefix:local".
        std::string_view prefix(reinterpret_cast<const char*>(node->ns->prefix));
        return name.size() == prefix.size() + 1 + local.size() && name.substr(0, prefix.size()) == prefix &&
               name[prefix.size()] == ':' && name.substr(prefix.size() + 1) == local;
    }
    return local == name;
}

// XML 1.0 has no form for the control characters other than tab, LF and CR, not even as a
// character reference; a cell pasted from a word processor may hold one. Each becomes a space.
std::string XmlText(std::string_view sjis)
{
    std::string utf8 = SjisToUtf8(sjis);
    for (char& c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            c = ' ';
    }
    return utf8;
}

} // namespace

void InitialiseLibxml()
{
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        RegisterCp932Encoding();
        xmlSetExternalEntityLoader(RefuseExternalEntity);
    });
}

XmlElement XmlElement::Find(std::string_view name) const
{
    if (node_)
        for (xmlNode* child = node_->children; child; child = child->next)
            if (NameIs(child, name))
                return XmlElement(child);
    return XmlElement(nullptr);
}

// Building below an absent element would lose what is built.
void XmlElement::RequirePresent() const
{
    if (!node_)
        throw Failure("cannot build below an absent element");
}

XmlElement XmlElement::Child(std::string_view name) const
{
    RequirePresent();
    if (const XmlElement found = Find(name); found.node_)
        return found;
    const std::string owned(name);
    xmlNode* created = xmlNewDocNode(node_->doc, nullptr, Chars(owned), nullptr);
    if (!created || !xmlAddChild(node_, created)) {
        xmlFreeNode(created);
        throw std::bad_alloc();
    }
    return XmlElement(created);
}

std::string XmlElement::Text() const
{
    const xmlNode* child = node_ ? node_->children : nullptr;
    if (!child)
        return {};
    if (child->next || (child->type != XML_TEXT_NODE && child->type != XML_CDATA_SECTION_NODE))
        throw Failure("element <" + std::string(reinterpret_cast<const char*>(node_->name)) +
                      "> holds more than one text");
    return FromXml(child->content);
}

void XmlElement::SetText(std::string_view text)
{
    RequirePresent();
    xmlNodeSetContent(node_, nullptr);
    if (text.empty())
        return;
    // A text node of its own: xmlNodeSetContent would read "&" as the start of an entity reference.
    const std::string utf8 = XmlText(text);
    xmlNode* textNode = xmlNewDocTextLen(node_->doc, Chars(utf8), static_cast<int>(utf8.size()));
    if (!textNode || !xmlAddChild(node_, textNode)) {
        xmlFreeNode(textNode);
        throw std::bad_alloc();
    }
}

std::string XmlElement::Attribute(std::string_view name) const
{
    if (!node_)
        return {};
    const std::string owned(name);
    std::unique_ptr<xmlChar, void (*)(void*)> value(xmlGetProp(node_, Chars(owned)), xmlFree);
    return FromXml(value.get());
}

void XmlElement::SetAttribute(std::string_view name, std::string_view value)
{
    RequirePresent();
    const std::string ownedName(name);
    const std::string utf8 = XmlText(value);
    if (!xmlSetProp(node_, Chars(ownedName), Chars(utf8)))
        throw std::bad_alloc();
}

XmlDocument::XmlDocument()
{
    InitialiseLibxml();
}

XmlDocument::~XmlDocument()
{
    xmlFreeDoc(doc_);
}

void XmlDocument::LoadFromText(std::string_view bytes)
{
    xmlFreeDoc(doc_);
    doc_ = nullptr;
    if (bytes.size() > static_cast<size_t>(INT_MAX))
        throw XmlParseError("the document is too large");
    const xmlParserCtxtPtr context = ParserContext();
    ErrorCapture errors;
    // No NOENT (it would read local files through external entities), no DTDLOAD, no HUGE (its
    // limits are what stop entity expansion bombs). COMPACT keeps short texts inside their nodes;
    // such a text must never be edited in place, and nothing here does: SetText replaces an
    // element's children whole and Child only appends elements.
    const int options = XML_PARSE_NONET | XML_PARSE_COMPACT;
    doc_ = xmlCtxtReadMemory(context, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                             options);
    if (!doc_ || !context->wellFormed) {
        xmlFreeDoc(doc_);
        doc_ = nullptr;
        throw XmlParseError(errors.Message());
    }
}

void XmlDocument::LoadFromFile(const std::string& path)
{
    xmlFreeDoc(doc_);
    doc_ = nullptr;
    // Kept between files, so a small file costs neither an allocation nor clearing a buffer; a
    // large one is not held on to beyond the next file.
    thread_local std::string buffer;
    if (buffer.capacity() > (1u << 20))
        buffer = std::string();
    if (const int error = ReadWholeFile(path, buffer))
        throw XmlParseError(Utf8ToSjis("cannot read \"" + path + "\": " + std::strerror(error)));
    LoadFromText(buffer);
}

void XmlDocument::CopyFrom(const XmlDocument& other)
{
    xmlFreeDoc(doc_);
    doc_ = nullptr;
    if (other.doc_ && !(doc_ = xmlCopyDoc(other.doc_, 1)))
        throw std::bad_alloc();
}

XmlElement XmlDocument::DocumentElement()
{
    xmlNode* root = doc_ ? xmlDocGetRootElement(doc_) : nullptr;
    if (!root)
        throw Failure("no XML document is loaded");
    return XmlElement(root);
}

std::string XmlDocument::SaveToText() const
{
    if (!doc_)
        throw Failure("no XML document is loaded");
    // The indentation settings are libxml2's per-thread globals; set them for this save.
    xmlIndentTreeOutput = 1;
    xmlTreeIndentString = "\t";
    const char* encoding = doc_->encoding ? reinterpret_cast<const char*>(doc_->encoding) : "UTF-8";
    xmlChar* memory = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc_, &memory, &size, encoding, 1);
    if (!memory)
        throw Failure("the XML document could not be saved");
    std::string text(reinterpret_cast<const char*>(memory), static_cast<size_t>(size));
    xmlFree(memory);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace kurovane
