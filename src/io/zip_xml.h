// SPDX-License-Identifier: GPL-3.0-or-later
// One entry of a ZIP package parsed as streaming XML, a piece at a time, so a reader can stop as
// soon as it has what it needs and never holds the inflated part.
#pragma once

#include "io/ahead_queue.h"
#include "io/xml_stream.h"
#include "io/zip_package.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kurovane {

class ZipXmlReader {
public:
    enum class Inflate { InStep, Ahead };

    // A Failure when the package has no such entry. Inflate::Ahead inflates the entry on a thread
    // of its own, a few pieces ahead of the parse, for large parts; the package must then not be
    // used elsewhere until the reader has gone.
    ZipXmlReader(const ZipPackage& package, std::string_view entry, XmlStreamHandler& handler,
                 Inflate inflate = Inflate::InStep);

    // Parses the next piece; false once the document has ended or was stopped.
    bool Step();
    void ReadAll()
    {
        while (Step()) {
        }
    }
    void Stop() { stream_.Stop(); }

private:
    void InflatePieces(const AheadQueue<std::string>::Push& push);

    std::unique_ptr<ZipEntryStream> entry_;
    XmlStream stream_;
    std::vector<char> buffer_;
    std::string piece_;
    bool done_ = false;
    std::unique_ptr<AheadQueue<std::string>> ahead_; // last: its worker reads entry_
};

} // namespace kurovane
