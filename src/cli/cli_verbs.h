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
    std::string_view value; // what the value stands for in the synopsis ("MODEL"); empty for a flag
    bool required = false;  // written without brackets in the synopsis
    // The values it takes where they are a fixed set: the argument reader refuses any other.
    std::vector<std::string> choices = {};
    // What leaving it out means, as it would be typed; empty where that is no one value.
    std::string defaultValue = {};
    // Its words in the usage, after the verb's own (empty: the verb's words tell of it). In these
    // and in the verb's words, "{NAME}" stands for option NAME's default, "{NAME|}" for its choices
    // as "a|b|c" and "{NAME,}" as "a, b or c"; the manual page's entries take the same.
    std::string help = {};
    // How the choices read in a sentence where not as "a, b or c" ("{NAME,}").
    std::string choicesText = {};
    // The refusal of a value not among the choices, given the value; nullptr: the choices named.
    std::string (*refusal)(const std::string& given) = nullptr;
};

struct CliVerb {
    std::string_view name;
    std::vector<CliOption> options; // in the usage's order
    std::string_view operands;      // what follows the options ("SHEET", "INPUT...")
    std::string_view help;          // the lines under the synopsis, each indented by six; its
                                    // options' words follow them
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
// nullptr for a name the verb has no option of.
const CliOption* FindCliOption(const CliVerb& verb, std::string_view name);

// What refuses a value not among the option's choices.
std::string RefusedValue(const CliOption& option, const std::string& given);

// The text with each "{NAME}", "{NAME|}" and "{NAME,}" of the verb's options filled in (see
// CliOption::help), each value through escape where given; a name the verb has no option of is a
// std::runtime_error.
std::string FillOptionValues(std::string_view text, const CliVerb& verb,
                             std::string (*escape)(std::string_view) = nullptr);

// The whole usage text, as --help prints it.
const std::string& CliUsage();

} // namespace kurovane
