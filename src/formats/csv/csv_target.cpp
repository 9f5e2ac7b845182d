// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/csv/csv_target.h"

#include "model/sheet_format.h"
#include "io/comma_text.h"
#include "io/text_file.h"

namespace kurovane {
namespace {

class CsvTarget : public ExportTarget {
public:
    explicit CsvTarget(const std::string& path) : sheet_(path) {}

    void Begin(bool worldDatum) override { sheet_.WriteLine(SheetHeader(worldDatum)); }

    void Write(const Point& point, int32_t line, bool worldDatumBox) override
    {
        const SheetCoordinates coordinates = SheetCoordinatesOf(point, worldDatumBox);
        const auto texts = SheetTexts(point, coordinates);
        // The fields are written in place, with room for each guarded, quoted and followed by a
        // comma; the formula is appended after them.
        size_t room = 0;
        for (const std::string_view text : texts)
            room += CommaFieldBound(text.size() + 1) + 1;
        line_.resize(room);
        char* out = line_.data();
        for (size_t column = 0; column < texts.size(); ++column) {
            std::string_view text = texts[column];
            if (NeedsFormulaGuard(column, text)) {
                scratch_.assign(1, '\'').append(text);
                text = scratch_;
            }
            out = WriteCommaField(text, ',', '"', out);
            *out++ = ',';
        }
        line_.resize(static_cast<size_t>(out - line_.data()));
        if (coordinates.link != MapLink::None)
            AppendQuotedMapLinkFormula(coordinates.link == MapLink::World, line, line_);
        sheet_.WriteLine(line_);
    }

    void Close() override { sheet_.Close(); }

private:
    TextFileWriter sheet_;
    std::string line_;    // reused for every row
    std::string scratch_; // a guarded text, before quoting
};

} // namespace

std::unique_ptr<ExportTarget> OpenCsvTarget(const std::string& path)
{
    return std::make_unique<CsvTarget>(path);
}

} // namespace kurovane
