// Sheet lines as the creation command reads them, for every navi model: a document, no document,
// or one of the creation's error kinds, never a crash.
#include "../tests/support/fixed_window.h"
#include "poix/sheet_rows.h"
#include "text/errors.h"
#include "text/sjis.h"
#include "text/text_file.h"
#include "ui/option_lists.h"

#include "fuzz_input_file.h"

namespace {

class ModelWindow : public kurovane::FixedWindow {
public:
    explicit ModelWindow(std::string model) : model_(std::move(model)) {}
    std::string NaviType() override { return model_; }
    std::string SoundText() override { return "3"; }
    std::string DistanceText() override { return "300m"; }

private:
    std::string model_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kurovane;
    static const std::string models[] = {
        Utf8ToSjis(kInternaviA), Utf8ToSjis(kInternaviB), Utf8ToSjis(kInternaviC),
        Utf8ToSjis(kAlpine), Utf8ToSjis(kWorldDatumNavi), std::string(),
    };
    // Lines are read as the command reads a CSV sheet: through the line reader.
    const std::string path = WriteFuzzInput(data, size, ".csv");
    for (const std::string& model : models) {
        ModelWindow window(model);
        SheetRowConverter converter(window);
        LineReader lines(path);
        std::string line;
        try {
            while (lines.ReadLine(line))
                converter.Convert(line);
        } catch (const ConvertError&) {
        } catch (const Failure&) {
        }
    }
    return 0;
}
