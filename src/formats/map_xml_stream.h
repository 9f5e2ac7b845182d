// SPDX-License-Identifier: GPL-3.0-or-later
// A map file's XML (GPX, KML) read as a stream of events, one chunk of input at a time, so memory
// stays flat however many points the file holds. The XML stream underneath refuses a document
// type declaration (map files have none, and it is where entity tricks live) and fetches nothing.
#pragma once

#include "formats/file_chunks.h"
#include "io/xml_stream.h"

#include <cstddef>
#include <string_view>

namespace kurovane {

class XmlEvents {
public:
    virtual ~XmlEvents() = default;
    // Names are local names; uri is the element's namespace ("" for none). Texts are UTF-8.
    virtual void StartElement(std::string_view name, std::string_view uri, const XmlAttributes& attributes) = 0;
    virtual void EndElement() = 0;
    virtual void Text(std::string_view text) = 0; // character data and CDATA, possibly in pieces
};

class MapXmlStream : private XmlStreamHandler {
public:
    MapXmlStream(ChunkReader read, XmlEvents& events);

    // Parses the next chunk, raising its events. False once the input has ended. A Failure for a
    // document that is not well-formed or declares a document type.
    bool Feed();
    // The line of the input the parse has reached (from 1).
    int64_t Line() const { return stream_.Line(); }

private:
    void StartElement(std::string_view nsUri, std::string_view localName, const XmlAttributes& attributes) override
    {
        events_.StartElement(localName, nsUri, attributes);
    }
    void EndElement(std::string_view, std::string_view) override { events_.EndElement(); }
    void Characters(std::string_view text) override { events_.Text(text); }

    ChunkReader read_;
    XmlEvents& events_;
    XmlStream stream_;
    bool ended_ = false;
};

} // namespace kurovane
