// The POIX reader on arbitrary bytes: every input must end in a row or in one of the export's error
// kinds, never in a crash, a hang or a read of another file.
#include "export/csv_target.h"
#include "export/export_run.h"
#include "export/poix_reader.h"
#include "text/errors.h"
#include "text/text_file.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::unique_ptr<kurovane::ExportTarget> sheet = kurovane::OpenCsvTarget("/dev/null");
    // Both states of the world-datum box: the second pass also runs without the header.
    for (bool worldDatum : {false, true}) {
        kurovane::ExportRun run(*sheet, worldDatum);
        run.rowCounter = worldDatum ? 3 : 2;
        try {
            kurovane::ReadPoixBytes(std::string_view(reinterpret_cast<const char*>(data), size), run);
        } catch (const kurovane::XmlParseError&) {
        } catch (const kurovane::ConvertError&) {
        } catch (const kurovane::Failure&) {
        }
    }
    return 0;
}
