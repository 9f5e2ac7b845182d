// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/kml/kmz_points.h"

#include "formats/kml/kml_points.h"
#include "io/ascii.h"
#include "io/errors.h"
#include "io/zip_package.h"

namespace kurovane {
namespace {

// Finds the KML document at the root of a ZIP package and feeds its stream to the KML reader. An
// entry named doc.kml wins; otherwise the first root entry ending in .kml, in any letter case, is
// taken. The read callback shares ownership of the KmzDocument, which keeps package and stream
// alive while rows are read.
std::string MainDocument(const ZipPackage& package)
{
    if (package.Has("doc.kml"))
        return "doc.kml";
    for (const std::string& name : package.EntryNames()) {
        const std::string lower = AsciiLower(name);
        if (name.find('/') == std::string::npos && lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".kml") == 0)
            return name;
    }
    throw Failure("the package holds no KML document");
}

// The stream reads from the package, so both live as long as the rows do.
struct KmzDocument {
    explicit KmzDocument(ZipPackage opened) : package(std::move(opened)), stream(package.OpenEntry(MainDocument(package))) {}

    // Must stay declared before stream: members are initialised in this order, and stream is
    // opened from package.
    ZipPackage package;
    std::unique_ptr<ZipEntryStream> stream;
};

} // namespace

std::unique_ptr<PointLineSource> OpenKmzPoints(const std::string& path)
{
    auto document = std::make_shared<KmzDocument>(ZipPackage::Open(path));
    return OpenKmlPoints([document](char* buffer, size_t size) { return document->stream->Read(buffer, size); }, path);
}

} // namespace kurovane
