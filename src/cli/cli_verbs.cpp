// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_verbs.h"

#include "cli/commands.h"
#include "formats/file_kinds.h"
#include "kurovane_config.h"

#include <algorithm>
#include <deque>

namespace kurovane {
namespace {

// Synopsis lines break before an option that would pass this column, continuing under the verb.
constexpr size_t kSynopsisWidth = 88;
// The width the usage gives the names of --help and --version, so their texts line up.
constexpr size_t kCommonNameWidth = 12;
// The help's sentences break before a word that would pass this column.
constexpr size_t kHelpWidth = 90;

// "a", "a or b", "a, b or c".
std::string Alternatives(const std::vector<std::string>& items)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " or " : ", ") + items[i];
    return text;
}

// A sentence as help lines, each indented by six.
std::string HelpLines(const std::string& sentence)
{
    const std::string indent(6, ' ');
    std::string text = indent;
    size_t lineStart = 0;
    for (size_t at = 0; at < sentence.size();) {
        const size_t end = std::min(sentence.find(' ', at), sentence.size());
        const std::string_view word(sentence.data() + at, end - at);
        if (text.size() > lineStart + indent.size() && text.size() - lineStart + 1 + word.size() > kHelpWidth) {
            text += "\n";
            lineStart = text.size();
            text += indent;
        } else if (text.size() > lineStart + indent.size()) {
            text += " ";
        }
        text += word;
        at = end + 1;
    }
    return text + "\n";
}

// What the export writes, its default sheet and the other kinds, as the table names them.
std::string ExportTargets()
{
    const FileKind& sheet = KindOf(FileKindId::Csv);
    std::vector<std::string> names, extensions;
    for (const FileKind& kind : FileKinds())
        if (kind.openTarget && &kind != &sheet) {
            names.emplace_back(kind.helpTarget);
            extensions.emplace_back(kind.extensions.front());
        }
    return HelpLines("Navi files (or POIX files with --poix) to one sheet file (" +
                     std::string(sheet.extensions.front()) + "), or to " + Alternatives(names) + " when SHEET ends in " +
                     Alternatives(extensions) + " (maps: WGS84).");
}

// A help text made when the table is, kept as long.
std::string_view Kept(std::string text)
{
    static std::deque<std::string> kept;
    return kept.emplace_back(std::move(text));
}

// The sheets creation reads, named by the table: the export's own sheet first.
std::string CreationSheets()
{
    const FileKind& sheet = KindOf(FileKindId::Csv);
    std::vector<const FileKind*> kinds{&sheet};
    for (const FileKind& kind : FileKinds())
        if (kind.openRows && &kind != &sheet)
            kinds.push_back(&kind);
    std::string list;
    for (const FileKind* kind : kinds) {
        for (const std::string_view extension : kind->extensions)
            list += (list.empty() ? "" : ", ") + std::string(extension);
        list += kind->helpNote;
    }
    return list;
}

std::string Synopsis(const CliVerb& verb)
{
    std::vector<std::string> words;
    for (const CliOption& option : verb.options) {
        std::string word = "--" + std::string(option.name);
        if (!option.value.empty())
            word += " " + std::string(option.value);
        words.push_back(option.required ? word : "[" + word + "]");
    }
    if (!verb.operands.empty())
        words.emplace_back(verb.operands);
    const std::string indent(2 + verb.name.size() + 1, ' ');
    std::string text = "  " + std::string(verb.name);
    size_t lineStart = 0;
    for (const std::string& word : words) {
        if (text.size() - lineStart + 1 + word.size() > kSynopsisWidth) {
            text += "\n";
            lineStart = text.size();
            text += indent;
        } else {
            text += " ";
        }
        text += word;
    }
    return text + "\n";
}

} // namespace

const std::vector<CliVerb>& CliVerbs()
{
    static const std::vector<CliVerb> verbs{
        {"export",
         {{"wgs84", ""}, {"poix", ""}, {"force", ""}, {"output", "SHEET", true}},
         "INPUT...",
         Kept(ExportTargets() + "      --wgs84 shifts the coordinates from the Tokyo Datum to WGS84.\n"),
         RunExportCommand},
        {"create",
         {{"model", "MODEL"},
          {"mark", "TEXT"},
          {"sound", "N"},
          {"distance", "D"},
          {"memo", "M"},
          {"reading", "TEXT"},
          {"report", "FILE"},
          {"force", ""}},
         "SHEET",
         Kept(HelpLines("One POIX file per data row of SHEET (" + CreationSheets() +
                        ") into SHEET's folder navdatdr/poix/.") +
              "      MODEL: インターナビA (default), インターナビB, インターナビC, アルパイン, ＷＧＳ８４, or\n"
              "      internavi-a, internavi-b, internavi-c, alpine, wgs84. --mark: the mark used where a row\n"
              "      has none (default 0); --sound N: the model's sound numbered N (default the first);\n"
              "      --distance 100m|300m|500m (default 500m); --memo 1|2|1+2 (default 1);\n"
              "      --reading: the reading written for every name (default おーびすせっきん).\n"
              "      --report FILE: what became of each line of SHEET, as a UTF-8 CSV file.\n"),
         RunCreateCommand},
        {"mail",
         {{"from", "ADDR", true},
          {"to", "NAME", true},
          {"smtp", "HOST", true},
          {"port", "N"},
          {"range", "R"},
          {"security", "none|starttls|tls"},
          {"user", "NAME"},
          {"password-stdin", ""},
          {"domain", "DOMAIN"},
          {"cacert", "FILE"},
          {"folder", "DIR"}},
         "",
         "      Mails DIR/data001.poix ... of range R (1, 1-20, 21-40, 41-60, 61-80 or 81-100;\n"
         "      default 1-20) to NAME@DOMAIN, one message each, through HOST (port 25 unless --port).\n"
         "      DOMAIN: the navi service's mail domain (default " KUROVANE_NAVI_MAIL_DOMAIN "); a domain set aside\n"
         "      for examples (example.com, .example, .test, ...) is refused, so name the real one.\n"
         "      --security starttls (port 587) or tls (port 465) encrypts, verifying the server's\n"
         "      certificate against the system's trusted ones, or those in FILE with --cacert; default\n"
         "      none. --user logs in as NAME (needs starttls or tls); the password is the first line of\n"
         "      standard input with --password-stdin, else the environment variable\n"
         "      KUROVANE_SMTP_PASSWORD, never an argument. DIR defaults to navdatdr/poix beside the sheet\n"
         "      of the last creation run, as the settings file records it.\n",
         RunMailCommand},
        {"rows",
         {},
         "SHEET",
         "      The comma-text lines creation will process from SHEET, in order, in UTF-8, one per\n"
         "      line (backslash, tab, CR and LF written as \\\\ \\t \\r \\n).\n",
         RunRowsCommand},
        {"cells",
         {},
         "BOOK",
         "      Every event of the workbook reader for an .xls file, one tab-separated line each:\n"
         "      cell SheetNo Row Col rgbAttr Data / colw SheetNo Col Width / sheet SheetName.\n",
         RunCellsCommand},
    };
    return verbs;
}

const std::vector<CliCommonOption>& CliCommonOptions()
{
    static const std::vector<CliCommonOption> options{{"help", "this text"}, {"version", "the program's version"}};
    return options;
}

const CliVerb* FindCliVerb(std::string_view name)
{
    for (const CliVerb& verb : CliVerbs())
        if (verb.name == name)
            return &verb;
    return nullptr;
}

const std::string& CliUsage()
{
    static const std::string usage = [] {
        std::string text = "Usage: kurovane-cli COMMAND [OPTIONS]\n\n";
        for (const CliVerb& verb : CliVerbs())
            text += Synopsis(verb) + std::string(verb.help) + "\n";
        for (const CliCommonOption& option : CliCommonOptions()) {
            const std::string name = "--" + std::string(option.name);
            text += "  " + name + std::string(kCommonNameWidth - name.size(), ' ') + std::string(option.help) + "\n";
        }
        return text +
               "\n"
               "Settings file: kurovane.ini beside the kurovane program when its folder is writable,\n"
               "otherwise ~/.config/kurovane/kurovane.ini.\n"
               "\n"
               "Exit codes: 0 done, 1 failed (the message on stderr), 2 refused (an existing file\n"
               "without --force, or bad arguments). SIGINT or SIGTERM stops export, create and mail\n"
               "after the current file or row; the program then ends by that signal. One that comes\n"
               "after the last file or row counts as done.\n";
    }();
    return usage;
}

} // namespace kurovane
