// SPDX-License-Identifier: GPL-3.0-or-later
// One export run as a value: the inputs in order, how to read them, the sheet to write and the
// world-datum box, filled once before the run by the window, the companion or a test.
#pragma once

#include "commands/notice.h"
#include "commands/progress_sink.h"
#include "commands/run_and_tell.h"
#include "formats/file_kinds.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace kurovane {

struct ExportJob {
    std::vector<std::string> inputs; // read in this order, all of one kind
    FileKindId inputKind = FileKindId::Navi; // navi or POIX files: the kind whose reader takes them
    std::string output; // the sheet file, as SetExportOutput gives it
    bool worldDatum = false;
};

struct ExportOutcome {
    int64_t filesRead = 0;
    int32_t rows = 0; // point rows written
    std::vector<std::string> inputsWithoutPoints; // as given, in order: inputs that wrote no row
    bool stopped = false;
};

// Writes the sheet from the inputs; a stop ends the run between two files, with the sheet holding
// every row of the files read so far. Failures are raised, the sheet closed with what it holds
// where an input failed, and an old sheet left as it was where the sheet's own write failed.
ExportOutcome Run(const ExportJob& job, ProgressSink& progress, const StopFlag& stop);

// What the user is told after the run, from its outcome or from its failure.
Notices Told(const ExportJob& job, const ExportOutcome& outcome);
Notices Told(const ExportJob& job, const std::exception_ptr& failure);

} // namespace kurovane
