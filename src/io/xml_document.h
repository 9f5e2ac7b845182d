// SPDX-License-Identifier: GPL-3.0-or-later
// The XML document object of POIX reading and writing, over libxml2. Texts crossing it are
// Shift_JIS bytes; element and attribute names are ASCII. No document type definition is loaded,
// nothing is fetched from the network and no external entity is read.
#pragma once

#include <string>
#include <string_view>

struct _xmlDoc;
struct _xmlNode;

namespace kurovane {

class XmlElement {
public:
    explicit XmlElement(_xmlNode* node) : node_(node) {}

    // The first child element of that name; a new empty one appended as the last child when there
    // is none.
    XmlElement Child(std::string_view name) const;
    // The same for reading: where there is none, an absent element that reads as empty text, has
    // no attributes and no children. Spares a reader building elements it only reads as empty.
    XmlElement Find(std::string_view name) const;

    // The element's single text: empty without content, else its one text or CDATA section.
    // Anything else (child elements, a comment, mixed content) is a Failure.
    std::string Text() const;
    // The text becomes the element's only content; an empty text leaves it empty.
    void SetText(std::string_view text);

    // Empty when the attribute is missing.
    std::string Attribute(std::string_view name) const;
    // Attributes keep the order in which they are first set.
    void SetAttribute(std::string_view name, std::string_view value);

private:
    void RequirePresent() const;

    _xmlNode* node_; // null for an absent element
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Both replace what the document held. A document that is not well-formed, or a file that
    // cannot be read, is an XmlParseError whose message is the parser's first error.
    void LoadFromText(std::string_view bytes);
    void LoadFromFile(const std::string& path);
    // Replaces what the document held with a copy of other's document (of nothing when it holds none).
    void CopyFrom(const XmlDocument& other);

    // A Failure when nothing is loaded.
    XmlElement DocumentElement();

    // The document in its declared encoding (Shift_JIS), one element per line indented by tabs,
    // its document type declaration kept; no line break after the last line.
    std::string SaveToText() const;

private:
    _xmlDoc* doc_ = nullptr;
};

} // namespace kurovane
