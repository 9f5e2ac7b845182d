/*
 * Pulls a ZIP entry through the XML parser in pieces of up to 64 KiB, one per Step, until the
 * entry ends or the parser is stopped.
 */
#include "sources/zip_xml.h"

namespace kurovane {

ZipXmlReader::ZipXmlReader(const ZipPackage& package, std::string_view entry, XmlStreamHandler& handler)
    : entry_(package.OpenEntry(entry)), stream_(handler), buffer_(1 << 16)
{
}

bool ZipXmlReader::Step()
{
    if (done_ || stream_.Stopped())
        return false;
    const size_t got = entry_->Read(buffer_.data(), buffer_.size());
    if (got == 0) {
        // Set first, so that a Finish that throws is not run again by a later Step.
        done_ = true;
        stream_.Finish();
        return false;
    }
    stream_.Feed(buffer_.data(), got);
    return !stream_.Stopped();
}

} // namespace kurovane
