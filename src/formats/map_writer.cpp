// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/map_writer.h"

#include "io/errors.h"
#include "io/sjis.h"

#include <libxml/entities.h>
#include <libxml/xmlwriter.h>

#include <algorithm>
#include <array>

namespace kurovane {
namespace {

// Points reach the file in pieces of about this size.
constexpr size_t kPassOn = 64 * 1024;

// The bytes the writer's text escaping changes, and the NUL that ends a text for it.
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> escaped{};
    // A raw carriage return would be read back as a line feed, so it is escaped.
    for (const unsigned char c : {'&', '<', '>', '"', '\r', '\0'})
        escaped[c] = true;
    return escaped;
}();

const xmlChar* Xml(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

} // namespace

// The start tag stays without its ">" until the next call shows what follows: an attribute,
// content or the end.
void PointMarkup::StartElement(std::string_view name)
{
    CloseStartTag();
    Append({"<", name});
    open_.push_back(name);
    startTagOpen_ = true;
}

// Valid only straight after StartElement or another Attribute, while the start tag is open.
void PointMarkup::Attribute(std::string_view name, std::string_view value)
{
    Append({" ", name, "=\""});
    AppendEscaped(value);
    Append({"\""});
}

void PointMarkup::EndElement()
{
    // Nothing came between start and end, so "<Point" becomes "<Point/>".
    if (startTagOpen_) {
        Append({"/>"});
        startTagOpen_ = false;
    } else {
        Append({"</", open_.back(), ">"});
    }
    open_.pop_back();
}

// An empty text writes no element at all. The 5 in the room asked for is the "<", ">", "</" and
// ">" around the two names.
void PointMarkup::TextElement(std::string_view name, std::string_view sjis)
{
    if (sjis.empty())
        return;
    CloseStartTag();
    // The text is converted in place, with room for its longest UTF-8 and the tags around it.
    char* out = Copy(Room(2 * name.size() + 5 + kUtf8BytesPerSjisByte * sjis.size()), {"<", name, ">"});
    char* const utf8 = out;
    out = SjisToUtf8(sjis, out);
    if (std::any_of(utf8, out, [](char c) { return kEscaped[static_cast<unsigned char>(c)]; })) {
        // Copied out first, because AppendEscaped writes over the place where this text stands.
        const std::string text(utf8, out);
        // Takes the size back to just after the start tag, which drops the unescaped text.
        size_ = static_cast<size_t>(utf8 - buffer_.data());
        AppendEscaped(text);
        Append({"</", name, ">"});
        return;
    }
    out = Copy(out, {"</", name, ">"});
    // The room was an upper bound; only the bytes really written count.
    size_ = static_cast<size_t>(out - buffer_.data());
}

void PointMarkup::NewLine()
{
    CloseStartTag();
    Append({"\n"});
}

void PointMarkup::CloseStartTag()
{
    if (startTagOpen_)
        Append({">"});
    startTagOpen_ = false;
}

// Text with nothing to escape, the usual case, is appended as it is, without an allocation.
void PointMarkup::AppendEscaped(std::string_view utf8)
{
    size_t plain = 0;
    while (plain < utf8.size() && !kEscaped[static_cast<unsigned char>(utf8[plain])])
        ++plain;
    if (plain == utf8.size()) {
        Append({utf8});
        return;
    }
    // The writer's calls take C strings: a text ends at its first NUL.
    utf8 = utf8.substr(0, utf8.find('\0'));
    xmlChar* escaped = xmlEncodeSpecialChars(nullptr, Xml(std::string(utf8).c_str()));
    if (!escaped)
        throw Failure("the XML writer failed");
    Append({reinterpret_cast<const char*>(escaped)});
    xmlFree(escaped);
}

MapWriter::MapWriter(const std::string& path)
    : file_(path), buffer_(xmlBufferCreate()), writer_(buffer_ ? xmlNewTextWriterMemory(buffer_, 0) : nullptr)
{
    // The destructor does not run when a constructor throws, so the buffer is freed here.
    if (!writer_) {
        if (buffer_)
            xmlBufferFree(buffer_);
        throw Failure("cannot create the XML writer");
    }
}

MapWriter::~MapWriter()
{
    // The writer goes first, since freeing it can still flush into the buffer.
    xmlFreeTextWriter(writer_); // also frees the buffer's output, not the buffer
    xmlBufferFree(buffer_);
}

void MapWriter::Check(int result) const
{
    if (result < 0)
        throw Failure("the XML writer failed");
}

void MapWriter::StartDocument()
{
    Check(xmlTextWriterStartDocument(writer_, "1.0", "UTF-8", nullptr));
}

void MapWriter::StartElement(const char* name)
{
    Check(xmlTextWriterStartElement(writer_, Xml(name)));
}

void MapWriter::Attribute(const char* name, const std::string& utf8)
{
    Check(xmlTextWriterWriteAttribute(writer_, Xml(name), Xml(utf8.c_str())));
}

void MapWriter::NewLine()
{
    Check(xmlTextWriterWriteRaw(writer_, Xml("\n")));
}

// Unless all is set, markup waits until it reaches kPassOn, so the file gets few large writes
// instead of one per point.
void MapWriter::WriteMarkup(PointMarkup& points, bool all)
{
    if (points.Size() == 0 || (!all && points.Size() < kPassOn))
        return;
    // What the writer holds goes first; the points need nothing more from it.
    Check(xmlTextWriterFlush(writer_));
    PassOn();
    file_.Write(points.Text());
    points.Clear();
}

// Sees only what the writer has flushed, so callers flush first.
void MapWriter::PassOn()
{
    const int length = xmlBufferLength(buffer_);
    if (length > 0)
        file_.Write(std::string_view(reinterpret_cast<const char*>(xmlBufferContent(buffer_)),
                                     static_cast<size_t>(length)));
    // Without this the next call would write the same bytes again.
    xmlBufferEmpty(buffer_);
}

void MapWriter::EndDocument()
{
    // Also closes the elements still open, such as those from OpenDocument.
    Check(xmlTextWriterEndDocument(writer_));
    Check(xmlTextWriterFlush(writer_));
    PassOn();
    file_.Close();
}

void MapXmlTarget::StartPoints()
{
    out_.StartDocument();
    OpenDocument();
    // This raw write also makes the writer finish the start tag OpenDocument left open. The points
    // bypass the writer, so its ">" must be out before them.
    out_.NewLine();
}

void MapXmlTarget::WritePlacedPoint(const Point& point, const MapCoordinates& place)
{
    WritePoint(point, place, points_);
    points_.NewLine();
    out_.WriteMarkup(points_, false);
}

void MapXmlTarget::EndPoints()
{
    // Writes the remainder below kPassOn, which must stand before the closing tags.
    out_.WriteMarkup(points_, true);
    out_.EndDocument();
}

} // namespace kurovane
