// Writing GPX and KML: an XML text writer whose output reaches the file point by point, so memory
// stays flat in the number of points. Texts come in as Shift_JIS and are written as UTF-8.
#pragma once

#include "export/export_target.h"
#include "text/point_row.h"
#include "text/text_file.h"

#include <string>
#include <string_view>

struct _xmlBuffer;
struct _xmlTextWriter;

namespace kurovane {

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
    void EndElement();
    // One point a line keeps the file readable; indenting every element costs half the time.
    void NewLine();
    // An element holding one Shift_JIS text; nothing when the text is empty.
    void TextElement(const char* name, std::string_view sjis);
    // Passes what is written so far to the file: all of it, or only once enough has gathered.
    void Flush(bool all);
    // Ends the document, flushes and closes; a FileError when that fails.
    void EndDocument();

private:
    void Check(int result) const;

    TextFileWriter file_;
    _xmlBuffer* buffer_;
    _xmlTextWriter* writer_;
};

// What the GPX and KML targets share: every point in WGS84 decimal degrees with six decimals (a
// Tokyo Datum row is shifted, since map files are WGS84 by definition; a ConvertError when a
// coordinate is no number), and a whole document even for a run without points.
class MapTarget : public ExportTarget {
public:
    explicit MapTarget(const std::string& path) : out_(path) {}

    void Begin(bool worldDatum) final;
    void Write(PointRow& row, int32_t line) final;
    void Close() final;

protected:
    // The document's opening elements, up to where the points go.
    virtual void OpenDocument() = 0;
    virtual void WritePoint(const PointRow& row) = 0;

    MapWriter out_;

private:
    void Start();

    bool rowsAreWgs84_ = false;
    bool started_ = false;
};

// Memo 1 and memo 2, joined by LF when both are set: the desc/description text a map program shows.
std::string MapDescription(const PointRow& row);

} // namespace kurovane
