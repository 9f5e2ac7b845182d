// ReadPoixFile on arbitrary bytes: every input must end in a row or in one of the export's error
// kinds, never in a crash, a hang or a read of another file.
#include "export/csv_target.h"
#include "export/export_run.h"
#include "fuzz_input_file.h"
#include "export/poix_reader.h"
#include "text/errors.h"
#include "text/text_file.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzInput(data, size, ".poix");
    const std::unique_ptr<kurovane::ExportTarget> sheet = kurovane::OpenCsvTarget("/dev/null");
    // Both states of the world-datum box: the second pass also runs without the header.
    for (bool worldDatum : {false, true}) {
        kurovane::ExportRun run(*sheet, worldDatum);
        run.rowCounter = worldDatum ? 3 : 2;
        try {
            kurovane::ReadPoixFile(path, run);
        } catch (const kurovane::XmlParseError&) {
        } catch (const kurovane::ConvertError&) {
        } catch (const kurovane::Failure&) {
        }
    }
    std::remove(path.c_str());
    return 0;
}
