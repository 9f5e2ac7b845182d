// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/arguments.h"

#include "model/messages.h"

#include <algorithm>
#include <set>


namespace kurovane {

// Sorts a verb's arguments in one pass into options present, their values and positional
// arguments, and throws UsageError at the first that does not fit. Value and Choice then answer
// from these, falling back on the default in the verb's table. The verb is held by reference and
// must outlive the object.
Arguments::Arguments(const std::vector<std::string>& args, const CliVerb& verb) : verb_(verb)
{
    std::set<std::string, std::less<>> flags, valued;
    for (const CliOption& option : verb.options)
        (option.value.empty() ? flags : valued).emplace(option.name);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "--" and words such as "-x" are positional too, and options may still follow
        // them.
        if (arg.rfind("--", 0) != 0 || arg == "--") {
            positional_.push_back(arg);
            continue;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> inlineValue;
        if (size_t eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // A flag written with "=" fails this test and ends as an unknown option.
        if (flags.count(name) && !inlineValue) {
            present_.insert(name);
        } else if (valued.count(name)) {
            if (!inlineValue && i + 1 >= args.size())
                throw UsageError(MessageUtf8(msg::kCliOptionNeedsValue, name));
            present_.insert(name);
            // The next argument is taken whatever it looks like: "--mark --force" makes "--force"
            // the mark. A repeated option keeps its last value.
            values_[name] = inlineValue ? *inlineValue : args[++i];
            const CliOption& option = *FindCliOption(verb, name);
            if (!option.choices.empty() &&
                std::find(option.choices.begin(), option.choices.end(), values_[name]) == option.choices.end())
                throw UsageError(RefusedValue(option, values_[name]));
        } else {
            throw UsageError(MessageUtf8(msg::kCliUnknownOption, arg));
        }
    }
}

std::optional<std::string> Arguments::Value(const std::string& name) const
{
    auto it = values_.find(name);
    if (it != values_.end())
        return it->second;
    const CliOption* option = FindCliOption(verb_, name);
    if (!option || option->defaultValue.empty())
        return std::nullopt;
    return option->defaultValue;
}

size_t Arguments::Choice(const std::string& name) const
{
    // The name must be an option of this verb with a value or a default; for memo, "1+2" gives 2.
    const std::vector<std::string>& choices = FindCliOption(verb_, name)->choices;
    return static_cast<size_t>(std::find(choices.begin(), choices.end(), *Value(name)) - choices.begin());
}

} // namespace kurovane
