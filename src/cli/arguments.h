// SPDX-License-Identifier: GPL-3.0-or-later
// A small argument reader: options with or without a value, then the positional arguments.
#pragma once

#include "cli/cli_verbs.h"

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace kurovane {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Arguments {
public:
    // The verb's flags take no value; its valued options take the next argument, one of its
    // choices where it has them. Anything else starting with "--" is a UsageError.
    Arguments(const std::vector<std::string>& args, const CliVerb& verb);

    bool Has(const std::string& name) const { return present_.count(name) != 0; }
    // The value given, else the option's default; nullopt when neither.
    std::optional<std::string> Value(const std::string& name) const;
    // The position of the value among the option's choices.
    size_t Choice(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return positional_; }

private:
    const CliVerb& verb_;
    std::set<std::string> present_;
    std::map<std::string, std::string> values_;
    std::vector<std::string> positional_;
};

} // namespace kurovane
