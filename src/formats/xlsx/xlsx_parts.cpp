// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xlsx/xlsx_parts.h"

#include "formats/grid_rows.h"
#include "io/zip_xml.h"
#include "io/errors.h"
#include "io/sjis.h"
#include "model/messages.h"

#include <charconv>
#include <functional>
#include <optional>

namespace kurovane {
namespace {

bool EndsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A handler for the small parts, which only need their elements' attributes.
class StartHandler : public XmlStreamHandler {
public:
    using Start = std::function<void(std::string_view, const XmlAttributes&)>;
    explicit StartHandler(Start start) : start_(std::move(start)) {}
    void StartElement(std::string_view, std::string_view localName, const XmlAttributes& attributes) override
    {
        start_(localName, attributes);
    }
    void EndElement(std::string_view, std::string_view) override {}
    void Characters(std::string_view) override {}

private:
    Start start_;
};

void ReadStarts(const ZipPackage& package, const std::string& part, StartHandler::Start start)
{
    StartHandler handler(std::move(start));
    ZipXmlReader(package, part, handler).ReadAll();
}

std::string WorkbookPart(const ZipPackage& package)
{
    std::string workbook;
    ReadStarts(package, "[Content_Types].xml", [&](std::string_view name, const XmlAttributes& attributes) {
        if (name != "Override" || !workbook.empty())
            return;
        const std::string_view type = attributes.FindAny("ContentType").value_or("");
        // Workbooks, macro-enabled workbooks and templates, transitional or strict.
        if (EndsWith(type, ".main+xml") && (type.find("spreadsheetml") != std::string_view::npos ||
                                            type.find("ms-excel.sheet") != std::string_view::npos ||
                                            type.find("ms-excel.template") != std::string_view::npos))
            workbook = ResolvePartTarget("", attributes.FindAny("PartName").value_or(""));
    });
    if (workbook.empty())
        throw Failure("the package holds no spreadsheet");
    return workbook;
}

struct Relationship {
    std::string type, target;
};

// The relationships of a part by id; none when it has no relationships part.
std::vector<std::pair<std::string, Relationship>> ReadRelationships(const ZipPackage& package, const std::string& part)
{
    const size_t slash = part.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    const std::string rels = folder + "_rels/" + part.substr(folder.size()) + ".rels";
    std::vector<std::pair<std::string, Relationship>> found;
    if (!package.Has(rels))
        return found;
    ReadStarts(package, rels, [&](std::string_view name, const XmlAttributes& attributes) {
        if (name != "Relationship" || attributes.FindAny("TargetMode").value_or("") == "External")
            return;
        found.push_back({std::string(attributes.Find("", "Id").value_or("")),
                         {std::string(attributes.Find("", "Type").value_or("")),
                          ResolvePartTarget(part, attributes.Find("", "Target").value_or(""))}});
    });
    return found;
}

} // namespace

std::string ResolvePartTarget(std::string_view source, std::string_view target)
{
    if (target.empty() || target.find(':') != std::string_view::npos || target.find('\\') != std::string_view::npos)
        return {};
    std::vector<std::string_view> segments;
    if (target.front() == '/') {
        target.remove_prefix(1);
    } else {
        // Relative to the folder of the source part.
        for (size_t start = 0, slash; (slash = source.find('/', start)) != std::string_view::npos; start = slash + 1)
            segments.push_back(source.substr(start, slash - start));
    }
    for (size_t start = 0; start <= target.size();) {
        size_t slash = target.find('/', start);
        if (slash == std::string_view::npos)
            slash = target.size();
        const std::string_view segment = target.substr(start, slash - start);
        if (segment == "..") {
            if (segments.empty())
                return {};
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = slash + 1;
    }
    std::string entry;
    for (const std::string_view segment : segments)
        entry.append(entry.empty() ? "" : "/").append(segment);
    return entry;
}

XlsxSheetParts FindFirstWorksheet(const ZipPackage& package)
{
    const std::string workbook = WorkbookPart(package);
    const auto relationships = ReadRelationships(package, workbook);
    auto find = [&](std::string_view id) -> const Relationship* {
        for (const auto& [key, relationship] : relationships)
            if (key == id)
                return &relationship;
        return nullptr;
    };

    XlsxSheetParts parts;
    for (const auto& [key, relationship] : relationships)
        if (EndsWith(relationship.type, "/sharedStrings") && !relationship.target.empty()) {
            parts.sharedStrings = relationship.target;
            break;
        }
    // The first <sheet> that is a worksheet: chart sheets and dialog sheets count for nothing,
    // as in a legacy workbook. A sheet whose relationship is missing or leads out of the package
    // is damage, and ends the search: the sheet after it is not the first.
    bool found = false;
    ReadStarts(package, workbook, [&](std::string_view name, const XmlAttributes& attributes) {
        if (name != "sheet" || found)
            return;
        const Relationship* relationship = find(attributes.FindAny("id").value_or(""));
        if (!relationship || relationship->target.empty() || EndsWith(relationship->type, "/worksheet")) {
            found = true;
            parts.worksheet = relationship ? relationship->target : "";
        }
    });
    if (parts.worksheet.empty() || !package.Has(parts.worksheet))
        ThrowFailure("the workbook's first worksheet is missing", {{}, 0, Message(msg::kCauseFirstSheetMissing)});
    return parts;
}

namespace {

std::optional<char16_t> EscapedUnit(std::string_view text, size_t at)
{
    if (text.size() - at < 7 || text.compare(at, 2, "_x") != 0 || text[at + 6] != '_')
        return std::nullopt;
    uint16_t unit = 0;
    const auto [end, error] = std::from_chars(text.data() + at + 2, text.data() + at + 6, unit, 16);
    if (error != std::errc() || end != text.data() + at + 6)
        return std::nullopt;
    return static_cast<char16_t>(unit);
}

} // namespace

std::string DecodeEscapedUnits(std::string_view text)
{
    size_t at = text.find("_x");
    if (at == std::string_view::npos)
        return std::string(text);
    std::string out(text.substr(0, at));
    while (at < text.size()) {
        const std::optional<char16_t> unit = EscapedUnit(text, at);
        if (!unit) {
            out += text[at++];
            continue;
        }
        at += 7;
        char32_t c = *unit;
        if (c >= 0xD800 && c <= 0xDBFF) {
            const std::optional<char16_t> low = EscapedUnit(text, at);
            if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (*low - 0xDC00);
                at += 7;
            } else {
                c = 0xFFFD;
            }
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

void StringItemText::Start(std::string_view localName)
{
    if (NameIs(localName, "rPh"))
        ++phonetic_;
    else if (NameIs(localName, "t") && phonetic_ == 0)
        inText_ = true;
}

void StringItemText::End(std::string_view localName)
{
    if (NameIs(localName, "rPh"))
        --phonetic_;
    else if (NameIs(localName, "t"))
        inText_ = false;
}

void StringItemText::Characters(std::string_view text)
{
    if (inText_)
        AppendCellText(text_, text);
}

SharedStringTable ReadSharedStrings(const ZipPackage& package, const std::string& part)
{
    class Handler : public XmlStreamHandler {
    public:
        void StartElement(std::string_view, std::string_view localName, const XmlAttributes&) override
        {
            if (NameIs(localName, "si")) {
                inItem_ = true;
                item_.Clear();
            } else if (inItem_) {
                item_.Start(localName);
            }
        }
        void EndElement(std::string_view, std::string_view localName) override
        {
            if (NameIs(localName, "si") && inItem_) {
                inItem_ = false;
                bool replaced = false;
                const std::string text = Utf8ToSjis(DecodeEscapedUnits(item_.Text()), replaced);
                strings.Add(text, replaced);
            } else if (inItem_) {
                item_.End(localName);
            }
        }
        void Characters(std::string_view text) override
        {
            if (inItem_)
                item_.Characters(text);
        }
        SharedStringTable strings;

    private:
        bool inItem_ = false;
        StringItemText item_;
    } handler;
    ZipXmlReader(package, part, handler).ReadAll();
    return std::move(handler.strings);
}

} // namespace kurovane
