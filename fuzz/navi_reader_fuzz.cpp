// SPDX-License-Identifier: GPL-3.0-or-later
// The navi reader on arbitrary bytes, both datums, to a sheet and to a map file; the output goes
// to /dev/null.
#include "formats/csv/csv_target.h"
#include "formats/export_run.h"
#include "formats/gpx/gpx_target.h"
#include "formats/navi/navi_reader.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (auto open : {kurovane::OpenCsvTarget, kurovane::OpenGpxTarget}) {
        for (bool worldDatum : {false, true}) {
            const std::unique_ptr<kurovane::ExportTarget> target = open("/dev/null");
            kurovane::ExportRun run(*target, worldDatum);
            try {
                kurovane::ReadNaviBytes(std::string_view(reinterpret_cast<const char*>(data), size), run);
                target->Close();
            } catch (const std::runtime_error&) {
                // Every bad record ends in one of the export's messages.
            }
        }
    }
    return 0;
}
