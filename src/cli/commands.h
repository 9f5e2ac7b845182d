// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's commands; each returns the process exit code (0 done, 1 failed, 2 refused)
// and throws UsageError for bad arguments.
#pragma once

#include <string>
#include <vector>

namespace kurovane {

int RunExportCommand(const std::vector<std::string>& args);
int RunCreateCommand(const std::vector<std::string>& args);
int RunMailCommand(const std::vector<std::string>& args);
int RunCellsCommand(const std::vector<std::string>& args);
int RunRowsCommand(const std::vector<std::string>& args);

} // namespace kurovane
