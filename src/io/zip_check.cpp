// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/zip_check.h"

#include "io/errors.h"
#include "io/zip_package.h"
#include "io/zip_xml.h"

#include <memory>
#include <vector>

namespace kurovane {
namespace {

// Takes the parse's events and keeps none of them: only whether the part parses counts.
class NoHandler : public XmlStreamHandler {
public:
    void StartElement(std::string_view, std::string_view, const XmlAttributes&) override {}
    void EndElement(std::string_view, std::string_view) override {}
    void Characters(std::string_view) override {}
};

// The suffix test heeds case: "_rels/.rels" is parsed as XML, while "A.XML" is only inflated.
bool IsXmlPart(std::string_view name)
{
    return name.ends_with(".xml") || name.ends_with(".rels");
}

} // namespace

void CheckWrittenPackage(const std::string& path)
{
    // Opening with Consistency compares headers only; the loop still has to read the contents.
    const ZipPackage package = ZipPackage::Open(path, ZipPackage::Checks::Consistency);
    for (const std::string& name : package.EntryNames()) {
        if (IsXmlPart(name)) {
            NoHandler handler;
            try {
                // Only parse errors are reworded with the part's name. A Failure from inflating
                // passes the catch and names the entry already.
                ZipXmlReader(package, name, handler).ReadAll();
            } catch (const XmlParseError& error) {
                throw Failure("ZIP package: " + name + " is no whole XML part: " + error.what());
            }
            continue;
        }
        const std::unique_ptr<ZipEntryStream> entry = package.OpenEntry(name);
        std::vector<char> buffer(size_t{1} << 16);
        // The bytes are dropped because Read throws on damage. Reading on to 0 matters: libzip can
        // compare the CRC only once the whole entry is inflated.
        while (entry->Read(buffer.data(), buffer.size()) != 0) {
        }
    }
}

} // namespace kurovane
