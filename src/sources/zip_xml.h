// One entry of a ZIP package parsed as streaming XML, a piece at a time, so a reader can stop as
// soon as it has what it needs and never holds the inflated part.
#pragma once

#include "xml/xml_stream.h"
#include "zip/zip_package.h"

#include <memory>
#include <string_view>
#include <vector>

namespace kurovane {

class ZipXmlReader {
public:
    // A Failure when the package has no such entry.
    ZipXmlReader(const ZipPackage& package, std::string_view entry, XmlStreamHandler& handler);

    // Parses the next piece; false once the document has ended or was stopped.
    bool Step();
    void ReadAll()
    {
        while (Step()) {
        }
    }
    void Stop() { stream_.Stop(); }

private:
    std::unique_ptr<ZipEntryStream> entry_;
    XmlStream stream_;
    std::vector<char> buffer_;
    bool done_ = false;
};

} // namespace kurovane
