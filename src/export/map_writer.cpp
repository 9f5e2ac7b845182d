/*
 * Wraps libxml2's text writer so that XML builds up in a memory buffer and moves to the file in
 * large pieces, and drives it for map targets point by point. Begin, or Close when nothing has
 * begun, starts the document; each Write turns the row's coordinates into WGS84 degrees, hands the
 * row to the derived class and passes on the buffer once it is full enough. Close ends the
 * document and closes the file.
 */
#include "export/map_writer.h"

#include "coords/datum_shift.h"
#include "coords/notation.h"
#include "text/errors.h"
#include "text/sjis.h"

#include <libxml/xmlwriter.h>

namespace kurovane {
namespace {

// The writer hands its output on in pieces of a few KiB; the file gets it in pieces of this size.
constexpr int kPassOn = 64 * 1024;

const xmlChar* Xml(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

} // namespace

MapWriter::MapWriter(const std::string& path)
    : file_(path), buffer_(xmlBufferCreate()), writer_(buffer_ ? xmlNewTextWriterMemory(buffer_, 0) : nullptr)
{
    if (!writer_) {
        // The destructor does not run when a constructor throws, so a buffer without a writer is
        // freed here.
        if (buffer_)
            xmlBufferFree(buffer_);
        throw Failure("cannot create the XML writer");
    }
}

MapWriter::~MapWriter()
{
    xmlFreeTextWriter(writer_); // also frees the buffer's output, not the buffer
    // The buffer goes last, because freeing the writer can still push output into it.
    xmlBufferFree(buffer_);
}

void MapWriter::Check(int result) const
{
    // libxml2 reports failure as -1; other results are byte counts, zero included.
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

void MapWriter::EndElement()
{
    Check(xmlTextWriterEndElement(writer_));
}

void MapWriter::TextElement(const char* name, std::string_view sjis)
{
    if (sjis.empty())
        return;
    Check(xmlTextWriterWriteElement(writer_, Xml(name), Xml(SjisToUtf8(sjis).c_str())));
}

void MapWriter::Flush(bool all)
{
    if (all)
        Check(xmlTextWriterFlush(writer_));
    else if (xmlBufferLength(buffer_) < kPassOn)
        return;
    // Measured again, since the flush above may have moved more text into the buffer.
    const int length = xmlBufferLength(buffer_);
    if (length > 0)
        file_.Write(std::string_view(reinterpret_cast<const char*>(xmlBufferContent(buffer_)),
                                     static_cast<size_t>(length)));
    // Without this the next flush would write the same bytes again.
    xmlBufferEmpty(buffer_);
}

void MapWriter::EndDocument()
{
    // libxml2 closes any elements still open here, so a derived class can leave its outer elements
    // open after the last point.
    Check(xmlTextWriterEndDocument(writer_));
    Flush(true);
    file_.Close();
}

void MapTarget::Begin(bool worldDatum)
{
    rowsAreWgs84_ = worldDatum;
    Start();
}

void MapTarget::Write(PointRow& row, int32_t)
{
    // The row is changed in place, so WritePoint sees only the converted texts.
    if (rowsAreWgs84_) {
        row[kLongitude] = DmsToDegrees(row[kLongitude]);
        row[kLatitude] = DmsToDegrees(row[kLatitude]);
    } else {
        ShiftRowDatum(TokyoToWgs84, row);
    }
    WritePoint(row);
    out_.NewLine();
    out_.Flush(false);
}

void MapTarget::Close()
{
    if (!started_)
        Start();
    out_.EndDocument();
}

void MapTarget::Start()
{
    started_ = true;
    out_.StartDocument();
    OpenDocument();
    out_.NewLine();
}

std::string MapDescription(const PointRow& row)
{
    if (row[kMemo1].empty() || row[kMemo2].empty())
        return row[kMemo1] + row[kMemo2];
    return row[kMemo1] + "\n" + row[kMemo2];
}

} // namespace kurovane
