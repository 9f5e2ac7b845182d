// SPDX-License-Identifier: GPL-3.0-or-later
// Writing XML map files (GPX, KML): texts come in as Shift_JIS and are written as UTF-8.
#pragma once

#include "formats/map_target.h"
#include "io/short_copy.h"
#include "io/text_file.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct _xmlBuffer;
struct _xmlTextWriter;

namespace kurovane {

// A point's elements, composed as text: a call into the XML writer for every element and attribute
// costs several times the point's own bytes. The texts are escaped by the writer's library, as its
// element calls would, and asked for only by the rare text that needs it; the markup is the same
// the writer's calls made, byte for byte.
class PointMarkup {
public:
    void StartElement(std::string_view name);
    // A value of this program's own (a coordinate, a field's name): ASCII without tabs or line ends,
    // where attribute and text escaping agree.
    void Attribute(std::string_view name, std::string_view value);
    void EndElement();
    // An element holding one Shift_JIS text; nothing when the text is empty.
    void TextElement(std::string_view name, std::string_view sjis);
    // One point a line keeps the file readable; indenting every element would double its size.
    void NewLine();

    size_t Size() const { return size_; }
    std::string_view Text() const { return {buffer_.data(), size_}; }
    void Clear() { size_ = 0; }

private:
    void CloseStartTag();
    void AppendEscaped(std::string_view utf8);
    // The pieces one after the other: at out (with room for them), its end returned; or at the end.
    // Inline, so that the tags' constant pieces are copied at their known sizes.
    static char* Copy(char* out, std::initializer_list<std::string_view> pieces)
    {
        for (const std::string_view piece : pieces)
            out = ShortCopy(out, piece.data(), piece.size());
        return out;
    }
    void Append(std::initializer_list<std::string_view> pieces)
    {
        size_t size = 0;
        for (const std::string_view piece : pieces)
            size += piece.size();
        Copy(Room(size), pieces);
        size_ += size;
    }
    // Where `size` more bytes go after the markup, room made for them (the buffer only grows, so
    // its bytes are written once rather than cleared first).
    char* Room(size_t size)
    {
        if (buffer_.size() - size_ < size)
            buffer_.resize(std::max(2 * buffer_.size(), size_ + size));
        return buffer_.data() + size_;
    }

    std::string buffer_; // the markup is its first size_ bytes
    size_t size_ = 0;
    std::vector<std::string_view> open_; // names of the open elements, innermost last
    bool startTagOpen_ = false;
};

// The document's frame (declaration, root elements, their ends) through libxml2's XML writer, the
// points' markup in between, straight to the file; the output reaches the file in pieces, so
// memory stays flat in the number of points.
class MapWriter {
public:
    // Creates or truncates the file; a FileError when that fails.
    explicit MapWriter(const std::string& path);
    ~MapWriter();
    MapWriter(const MapWriter&) = delete;
    MapWriter& operator=(const MapWriter&) = delete;

    void StartDocument();
    void StartElement(const char* name);
    void Attribute(const char* name, const std::string& utf8);
    void NewLine();
    // The points composed since the last call, once enough have gathered (all of them with `all`).
    void WriteMarkup(PointMarkup& points, bool all);
    // Closes the open elements, flushes and closes the file; a FileError when that fails.
    void EndDocument();

private:
    void Check(int result) const;
    void PassOn();

    TextFileWriter file_;
    _xmlBuffer* buffer_;
    _xmlTextWriter* writer_;
};

// An XML map file (GPX, KML): the document's frame through the writer, each point's markup
// composed by its kind.
class MapXmlTarget : public MapTarget {
public:
    explicit MapXmlTarget(const std::string& path) : out_(path) {}

protected:
    // The document's opening elements, up to where the points go.
    virtual void OpenDocument() = 0;
    virtual void WritePoint(const Point& point, const MapCoordinates& place, PointMarkup& markup) = 0;

    MapWriter out_;

private:
    void StartPoints() final;
    void WritePlacedPoint(const Point& point, const MapCoordinates& place) final;
    void EndPoints() final;

    PointMarkup points_;
};

} // namespace kurovane
