// SPDX-License-Identifier: GPL-3.0-or-later
// Sheet rows as the creation command converts them, for every navi model: a document, no
// document, or one of the creation's error kinds, never a crash.
#include "model/navi_models.h"
#include "commands/create/creation_report.h"
#include "commands/create/sheet_rows.h"
#include "formats/sheet_points.h"
#include "io/comma_text.h"
#include "io/errors.h"
#include "io/sjis.h"
#include "io/text_file.h"

namespace {

// Rows split from lines as a CSV sheet's are.
class SplitLines : public kurovane::SheetRowSource {
public:
    explicit SplitLines(std::string_view bytes) : lines_(bytes, "sheet") {}
    bool Next(kurovane::SheetRow& row) override
    {
        if (!lines_.ReadLine(line_))
            return false;
        kurovane::SplitCommaText(line_, ',', '"', row.fields);
        return true;
    }

private:
    kurovane::LineReader lines_;
    std::string line_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kurovane;
    static const std::vector<const NaviModelInfo*> models = [] {
        std::vector<const NaviModelInfo*> rows;
        for (const NaviModelInfo& model : NaviModels())
            rows.push_back(&model);
        rows.push_back(nullptr); // nothing selected
        return rows;
    }();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const NaviModelInfo* model : models) {
        const CreationChoices choices{model, {0}, 3, 300, MemoChoice::Memo1, {}};
        SheetRowConverter converter;
        const std::unique_ptr<PointLineSource> lines = SheetPoints(std::make_unique<SplitLines>(bytes));
        PointLine read;
        CreationLines report(1);
        try {
            while (lines->Next(read)) {
                converter.Convert(read, choices, report.back(), true);
                report.emplace_back();
            }
        } catch (const ConvertError&) {
        } catch (const Failure&) {
        }
        // The report's words for every line the sheet gave, names and positions included.
        CreationReportCsv(report);
    }
    return 0;
}
