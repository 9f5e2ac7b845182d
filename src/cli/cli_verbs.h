// SPDX-License-Identifier: GPL-3.0-or-later
// The companion's one table of verbs and their options: the argument reader, the usage text and
// the manual page's lists all come from it, so an option added here is known everywhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kurovane {

struct CliOption {
    std::string_view name;  // without the dashes
    std::string_view value; // what the value stands for in the usage ("MODEL"); empty for a flag
    bool required = false;  // written without brackets in the usage
};

struct CliVerb {
    std::string_view name;
    std::vector<CliOption> options; // in the usage's order
    std::string_view operands;      // what follows the options ("SHEET", "INPUT...")
    std::string_view help;          // the lines under the synopsis, each indented by six
    int (*run)(const std::vector<std::string>& args); // the exit code; UsageError for bad arguments
};

const std::vector<CliVerb>& CliVerbs();
// The options that stand in place of a verb, with their text in the usage.
struct CliCommonOption {
    std::string_view name; // without the dashes
    std::string_view help;
};
const std::vector<CliCommonOption>& CliCommonOptions();
// nullptr for a name no verb has.
const CliVerb* FindCliVerb(std::string_view name);

// The whole usage text, as --help prints it.
const std::string& CliUsage();

} // namespace kurovane
