// SPDX-License-Identifier: GPL-3.0-or-later
#include "manual_lists.h"
#include "text_lines.h"

#include "cli/cli_verbs.h"
#include "formats/file_kinds.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace kurovane {
namespace {

struct ListMarkers {
    std::string_view start; // the start line begins with it
    std::string_view end;   // the whole end line
    std::string_view key;   // an entry's key line begins with it
};

constexpr ListMarkers kKinds{".\\\" List of kinds:", ".\\\" End of the list of kinds.", ".\\\" Kind: "};
constexpr ListMarkers kOptions{".\\\" List of options:", ".\\\" End of the list of options.", ".\\\" Option: "};
// The companion's synopsis: a line per verb, then the options that stand in place of one.
constexpr ListMarkers kSynopsis{".\\\" Synopsis:", ".\\\" End of the synopsis.", ".\\\" Synopsis "};
constexpr std::string_view kComment = ".\\\"";

// The source's entries by key, each taken once as the tables name it; what is left names no
// kind or option.
class Entries {
public:
    Entries(const std::vector<std::string_view>& lines, const ListMarkers& list) : keyLine_(list.key)
    {
        std::string* text = nullptr;
        for (const std::string_view line : lines) {
            if (line.starts_with(list.key)) {
                const std::string key(line.substr(list.key.size()));
                const auto [entry, added] = texts_.emplace(key, "");
                if (!added)
                    throw std::runtime_error("\"" + std::string(line) + "\" stands twice");
                text = &entry->second;
            } else if (text) {
                *text += std::string(line) + "\n";
            } else if (!line.starts_with(kComment)) {
                // Text before the first key would belong to no entry.
                throw std::runtime_error("text before the first entry: " + std::string(line));
            }
        }
    }

    bool Has(const std::string& key) const { return texts_.contains(key); }

    std::string Take(const std::string& key)
    {
        const auto entry = texts_.find(key);
        if (entry == texts_.end() || entry->second.empty())
            throw std::runtime_error("no text under \"" + std::string(keyLine_) + key + "\"");
        std::string text = std::move(entry->second);
        texts_.erase(entry);
        return text;
    }

    void CheckAllTaken() const
    {
        if (!texts_.empty())
            throw std::runtime_error("\"" + std::string(keyLine_) + texts_.begin()->first + "\" names nothing in the tables");
    }

private:
    std::string_view keyLine_;
    std::map<std::string, std::string> texts_;
};

// Roff prints a plain "-" as a hyphen; options are typed with the minus sign.
std::string Minus(std::string_view text)
{
    std::string out;
    for (const char c : text)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

// ".I *.pmf", or ".IR *.poi \", \" *.poix" for several extensions.
std::string KindHeading(const FileKind& kind)
{
    std::string line = kind.extensions.size() == 1 ? ".I" : ".IR";
    for (size_t i = 0; i < kind.extensions.size(); ++i)
        line += (i ? " \", \" *" : " *") + std::string(kind.extensions[i]);
    return line + "\n";
}

// A flag in bold, a value's name in italics, and choices ("none|starttls|tls") as the bold words
// they are typed as.
std::string OptionHeading(std::string_view name, std::string_view value)
{
    const std::string option = "\\-\\-" + Minus(name);
    if (value.empty())
        return ".B " + option + "\n";
    size_t bar = value.find('|');
    if (bar == std::string_view::npos)
        return ".BI " + option + " \" " + Minus(value) + "\"\n";
    std::string line = ".BR \"" + option + " " + Minus(value.substr(0, bar)) + "\"";
    while (bar != std::string_view::npos) {
        const size_t next = value.find('|', bar + 1);
        line += " | " + Minus(value.substr(bar + 1, next - bar - 1));
        bar = next;
    }
    return line + "\n";
}

// What the table says of a kind the page's source has no words for: which runs read or write it.
std::string KindWords(const FileKind& kind)
{
    std::vector<std::string> uses;
    if (kind.readPoints)
        uses.emplace_back("exported");
    if (kind.openTarget)
        uses.emplace_back("exported to");
    if (kind.openRows)
        uses.emplace_back("read for creation");
    std::string text = Capitalised(kind.name) + ":";
    for (size_t i = 0; i < uses.size(); ++i)
        text += (i == 0 ? " " : ", and ") + uses[i];
    return text + ".\n";
}

std::string KindsList(Entries& entries)
{
    std::string list;
    for (const FileKind& kind : FileKinds()) {
        const std::string key(kind.name);
        list += ".TP\n" + KindHeading(kind) + (entries.Has(key) ? entries.Take(key) : KindWords(kind));
    }
    return list;
}

std::string OptionsList(Entries& entries)
{
    std::string list;
    for (const CliVerb& verb : CliVerbs()) {
        if (verb.options.empty())
            continue;
        list += ".SS " + std::string(verb.name) + "\n";
        for (const CliOption& option : verb.options)
            list += ".TP\n" + OptionHeading(option.name, option.value) +
                    FillOptionValues(entries.Take(std::string(verb.name) + " --" + std::string(option.name)), verb, Minus);
    }
    list += ".SS all commands\n";
    for (const CliCommonOption& option : CliCommonOptions())
        list += ".TP\n" + OptionHeading(option.name, "") + entries.Take("--" + std::string(option.name));
    return list;
}

// ".RB [ \-\-mark" and ".IR TEXT ]" for an option left out at will, ".B \-\-output" and ".I SHEET"
// for one required; a choice of words is set as the bold words it is typed as.
std::string SynopsisOption(const CliOption& option)
{
    const std::string name = "\\-\\-" + Minus(option.name);
    if (option.value.empty())
        return option.required ? ".B " + name + "\n" : ".RB [ " + name + " ]\n";
    const std::string close = option.required ? "" : " ]";
    const bool words = option.value.find('|') != std::string_view::npos;
    std::string value = Minus(option.value);
    for (size_t bar = value.find('|'); bar != std::string::npos; bar = value.find('|', bar + 3))
        value.replace(bar, 1, " | ");
    return (option.required ? ".B " : ".RB [ ") + name + "\n" + (words ? ".BR " : option.required ? ".I " : ".IR ") +
           value + close + "\n";
}

std::string SynopsisLines()
{
    std::string lines;
    for (const CliVerb& verb : CliVerbs()) {
        lines += ".B kurovane-cli " + std::string(verb.name) + "\n";
        for (const CliOption& option : verb.options)
            lines += SynopsisOption(option);
        if (!verb.operands.empty())
            lines += ".I " + Minus(verb.operands) + "\n";
        lines += ".br\n";
    }
    lines += ".B kurovane-cli\n.BR";
    for (size_t i = 0; i < CliCommonOptions().size(); ++i)
        lines += (i ? " \" | \" \\-\\-" : " \\-\\-") + Minus(CliCommonOptions()[i].name);
    return lines + "\n";
}

} // namespace

std::string FillManualPage(std::string_view source)
{
    const std::vector<std::string_view> lines = TextLines(source);
    std::string page;
    for (size_t i = 0; i < lines.size(); ++i) {
        page += std::string(lines[i]) + "\n";
        for (const ListMarkers* list : {&kKinds, &kOptions, &kSynopsis}) {
            if (!lines[i].starts_with(list->start))
                continue;
            size_t end = i + 1;
            while (end < lines.size() && lines[end] != list->end)
                ++end;
            if (end == lines.size())
                throw std::runtime_error("no \"" + std::string(list->end) + "\" after \"" + std::string(lines[i]) + "\"");
            Entries entries({lines.begin() + i + 1, lines.begin() + end}, *list);
            page += list == &kKinds ? KindsList(entries) : list == &kOptions ? OptionsList(entries) : SynopsisLines();
            entries.CheckAllTaken();
            page += std::string(lines[end]) + "\n";
            i = end;
        }
    }
    return page;
}

} // namespace kurovane
