// SPDX-License-Identifier: GPL-3.0-or-later
#include "mime_lists.h"
#include "text_lines.h"

#include "formats/file_kinds.h"

#include <libxml/xmlwriter.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace kurovane {
namespace {

// A kind with an empty openLabel is passed over. The rest keep the table's order, and a type
// listed by two kinds would appear twice.
std::vector<std::string_view> OpenedMimeTypes()
{
    std::vector<std::string_view> types;
    for (const FileKind& kind : FileKinds())
        if (!kind.openLabel.empty())
            types.insert(types.end(), kind.mimeTypes.begin(), kind.mimeTypes.end());
    return types;
}

// The source with the one line that is `line` (after its indentation) replaced by what `fill`
// makes of that indentation.
template <typename Fill>
std::string ReplaceLine(std::string_view source, std::string_view line, Fill fill)
{
    std::string out;
    int found = 0;
    for (const std::string_view current : TextLines(source)) {
        // Only spaces count as indentation. A blank line gives npos, which has to be ruled out
        // before substr, since a start beyond the end throws.
        const size_t text = current.find_first_not_of(' ');
        if (text != std::string_view::npos && current.substr(text) == line) {
            ++found;
            // What fill returns goes in as it is, so it must bring its own line ends; an empty
            // result removes the line.
            out += fill(current.substr(0, text));
        } else {
            out += std::string(current) + "\n";
        }
    }
    // Matches are counted through to the end, so a missing line (0) and a repeated one (2 or more)
    // both fail, with the count in the message.
    if (found != 1)
        throw std::runtime_error("the line \"" + std::string(line) + "\" is there " + std::to_string(found) +
                                 " times instead of once");
    return out;
}

// This only casts the pointer, so the text must outlive the call it is passed to. A temporary
// string in the same expression does.
const xmlChar* Xml(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

// libxml2's writer calls return the number of bytes written, possibly 0, or -1 on an error.
void Check(int written)
{
    if (written < 0)
        throw std::runtime_error("the MIME type definitions could not be written");
}

} // namespace

std::string DesktopMimeTypes()
{
    std::string line;
    for (const std::string_view type : OpenedMimeTypes())
        line += std::string(type) + ";";
    return line;
}

std::string FillDesktopEntry(std::string_view source)
{
    // The whole line has to be "MimeType=", so an entry that already has a value there is refused.
    // Any indentation is dropped.
    return ReplaceLine(source, "MimeType=", [](std::string_view) { return "MimeType=" + DesktopMimeTypes() + "\n"; });
}

std::string FillMetainfo(std::string_view source)
{
    return ReplaceLine(source, kMediaTypesMarker, [](std::string_view indent) {
        std::string lines;
        for (const std::string_view type : OpenedMimeTypes())
            lines += std::string(indent) + "<mediatype>" + std::string(type) + "</mediatype>\n";
        return lines;
    });
}

std::string OwnMimeTypeDefinitions()
{
    // Declared before the writer so that it is destroyed after it: freeing the writer may still
    // flush into this buffer.
    const std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> buffer(xmlBufferCreate(), xmlBufferFree);
    // A failed buffer leaves the writer null too, so the one test below covers both allocations.
    const std::unique_ptr<xmlTextWriter, void (*)(xmlTextWriterPtr)> writer(
        buffer ? xmlNewTextWriterMemory(buffer.get(), 0) : nullptr, xmlFreeTextWriter);
    if (!writer)
        throw std::runtime_error("the MIME type definitions could not be written");
    xmlTextWriter* const w = writer.get();
    Check(xmlTextWriterSetIndent(w, 1));
    Check(xmlTextWriterSetIndentString(w, Xml("  ")));
    Check(xmlTextWriterStartDocument(w, "1.0", "UTF-8", nullptr));
    Check(xmlTextWriterWriteComment(w, Xml(" The kinds of file the program reads that the desktop does not know by itself. ")));
    // With no prefix this becomes the default namespace, which the unprefixed elements inside take
    // over.
    Check(xmlTextWriterStartElementNS(w, nullptr, Xml("mime-info"),
                                      Xml("http://www.freedesktop.org/standards/shared-mime-info")));
    for (const FileKind& kind : FileKinds()) {
        if (!kind.ownMimeType)
            continue;
        // Only the first type gets a definition. A kind marked ownMimeType must therefore list at
        // least one, as front() on an empty list is undefined.
        const std::string_view type = kind.mimeTypes.front();
        Check(xmlTextWriterStartElement(w, Xml("mime-type")));
        // The copy into a std::string supplies the terminating null that a string_view does not
        // promise.
        Check(xmlTextWriterWriteAttribute(w, Xml("type"), Xml(std::string(type).c_str())));
        Check(xmlTextWriterWriteElement(w, Xml("comment"), Xml(Capitalised(kind.name).c_str())));
        Check(xmlTextWriterStartElement(w, Xml("comment")));
        // Attributes must come before the element's text, because writing text closes the start
        // tag.
        Check(xmlTextWriterWriteAttribute(w, Xml("xml:lang"), Xml("ja")));
        Check(xmlTextWriterWriteString(w, Xml(std::string(kind.openLabel).c_str())));
        Check(xmlTextWriterEndElement(w));
        // File managers then offer what opens any XML for it as well.
        if (type.ends_with("+xml")) {
            Check(xmlTextWriterStartElement(w, Xml("sub-class-of")));
            Check(xmlTextWriterWriteAttribute(w, Xml("type"), Xml("application/xml")));
            Check(xmlTextWriterEndElement(w));
        }
        for (const std::string_view extension : kind.extensions) {
            Check(xmlTextWriterStartElement(w, Xml("glob")));
            // The extension carries its own dot, so ".abc" becomes "*.abc".
            Check(xmlTextWriterWriteAttribute(w, Xml("pattern"), Xml(("*" + std::string(extension)).c_str())));
            Check(xmlTextWriterEndElement(w));
        }
        Check(xmlTextWriterEndElement(w));
    }
    // Closes the root element, still open here, and flushes the writer, so the buffer is complete
    // before it is read below.
    Check(xmlTextWriterEndDocument(w));
    return {reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
            static_cast<size_t>(xmlBufferLength(buffer.get()))};
}

} // namespace kurovane
