// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_verbs.h"

#include "cli/commands.h"
#include "commands/create/creation_options.h"
#include "formats/file_kinds.h"
#include "io/display_width.h"
#include "kurovane_config.h"
#include "model/mail_ranges.h"
#include "model/messages.h"
#include "model/navi_models.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace kurovane {
namespace {

// Synopsis lines break before an option that would pass this column, continuing under the verb.
constexpr size_t kSynopsisWidth = 88;
// The width the usage gives the names of --help and --version, so their texts line up.
constexpr size_t kCommonNameWidth = 12;
// The options' words in the usage break before a word that would pass this column.
constexpr size_t kHelpWidth = 94;
// Its six columns count towards kHelpWidth, which leaves 88 for the words of a line.
constexpr std::string_view kHelpIndent = "      ";

// The words as lines under the synopsis, each line indented; a word ending in a line break ends
// its line.
std::string Wrapped(const std::string& words)
{
    std::string text, line;
    size_t start = 0;
    while (start < words.size()) {
        size_t end = words.find(' ', start);
        if (end == std::string::npos)
            end = words.size();
        std::string_view word(words.data() + start, end - start);
        // A word that ends its line in the table's words ends it here too.
        const bool endsLine = word.ends_with('\n');
        // A line break is noticed just before a space or at the end of the words; anywhere else it
        // would stay inside a word and be counted as part of it.
        if (endsLine)
            word.remove_suffix(1);
        // Measured in display columns, not bytes, since the words may be Japanese in UTF-8. After
        // 80 columns of words, one of 7 still fits (6 + 80 + 1 + 7 = 94) and one of 8 starts a new
        // line. A word too long for any line stands uncut on its own, because an empty line is
        // never broken.
        if (!line.empty() && DisplayWidth(kHelpIndent) + DisplayWidth(line) + 1 + DisplayWidth(word) > kHelpWidth) {
            text += std::string(kHelpIndent) + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + std::string(word);
        if (endsLine) {
            text += std::string(kHelpIndent) + line + "\n";
            line.clear();
        }
        // After the last word this passes the end of the text by one, which ends the loop.
        start = end + 1;
    }
    // Empty words give an empty text, so a verb whose options have no help adds no blank line to
    // the usage.
    return line.empty() ? text : text + std::string(kHelpIndent) + line + "\n";
}

// Three values a, b, c with ", " and " or " become "a, b or c". The first value is tested before
// the last, so a single value gets no separator.
std::string Joined(const std::vector<std::string>& values, std::string_view between, std::string_view beforeLast)
{
    std::string text;
    for (size_t i = 0; i < values.size(); ++i)
        text += std::string(i == 0 ? "" : i + 1 == values.size() ? beforeLast : between) + values[i];
    return text;
}

std::vector<std::string> ModelChoices()
{
    // All names come first, then all aliases in the same model order. A model's alias therefore
    // stands exactly as many places after its name as there are models, which matters to whoever
    // turns Arguments::Choice into a model.
    std::vector<std::string> names;
    for (const NaviModelInfo& model : NaviModels())
        names.emplace_back(model.name);
    for (const NaviModelInfo& model : NaviModels())
        names.emplace_back(model.alias);
    return names;
}

// "インターナビA (default), インターナビB, ..., or internavi-a, ...": each model's list text,
// the default marked, then its companion name.
std::string ModelList(std::string_view defaultNote)
{
    std::string names, aliases;
    for (const NaviModelInfo& model : NaviModels()) {
        // The names are still empty at the first model alone, so the note goes to the first of the
        // table, the same one the create verb takes as its default. Each name leaves a trailing
        // comma for the "or" that follows.
        names += std::string(model.name) + (names.empty() ? std::string(defaultNote) : "") + ", ";
        aliases += (aliases.empty() ? "" : ", ") + std::string(model.alias);
    }
    return names + "or " + aliases;
}

std::vector<std::string> DistanceChoices()
{
    std::vector<std::string> texts;
    // Kept in the order of kDistances, so that a position from Arguments::Choice is also an index
    // into that table.
    for (const int metres : kDistances)
        texts.push_back(DistanceText(metres));
    return texts;
}

// What the export writes, its default sheet and the other kinds, as the table names them.
std::string ExportTargets()
{
    // The loop below leaves this kind out by comparing addresses, which needs KindOf to return the
    // very entry that FileKinds lists. Names and extensions are gathered side by side, so both
    // lists in the sentence run in the same order.
    const FileKind& sheet = KindOf(FileKindId::Csv);
    std::vector<std::string> names, extensions;
    for (const FileKind& kind : FileKinds())
        if (kind.openTarget && &kind != &sheet) {
            names.emplace_back(kind.helpTarget);
            extensions.emplace_back(kind.extensions.front());
        }
    return Wrapped("Navi files (or POIX files with --poix) to one sheet file (" +
                     std::string(sheet.extensions.front()) + "), or to " + Joined(names, ", ", " or ") + " when SHEET ends in " +
                     Joined(extensions, ", ", " or ") + " (maps: WGS84).");
}

// A help text made when the table is, kept as long.
std::string_view Kept(std::string text)
{
    // A deque does not move its elements when it grows at the end, so the views handed out earlier
    // stay valid. In a vector, a short string would move with its characters and leave its view
    // dangling.
    static std::deque<std::string> kept;
    return kept.emplace_back(std::move(text));
}

// The sheets creation reads, named by the table: the export's own sheet first.
std::string CreationSheets()
{
    const FileKind& sheet = KindOf(FileKindId::Csv);
    // Pointers to the table's own entries, the export's sheet put in front and skipped in the
    // loop.
    std::vector<const FileKind*> kinds{&sheet};
    for (const FileKind& kind : FileKinds())
        if (kind.openRows && &kind != &sheet)
            kinds.push_back(&kind);
    std::string list;
    for (const FileKind* kind : kinds) {
        for (const std::string_view extension : kind->extensions)
            list += (list.empty() ? "" : ", ") + std::string(extension);
        // The note follows the last extension of its kind directly, so any space or bracket before
        // it has to be part of the note.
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
        // A required option stands bare and the others in square brackets, as in "--from ADDR" and
        // "[--port N]". Name and value form one word here, so a line never breaks between them.
        words.push_back(option.required ? word : "[" + word + "]");
    }
    if (!verb.operands.empty())
        words.emplace_back(verb.operands);
    // Two spaces, the verb and one space: 9 columns for "create", which puts continued lines under
    // the first option.
    const std::string indent(2 + verb.name.size() + 1, ' ');
    std::string text = "  " + std::string(verb.name);
    size_t lineStart = 0;
    for (const std::string& word : words) {
        // Measures the current line alone, from lineStart. With 80 characters on it, a word of 7
        // still fits and one of 8 moves to the next line. The lengths are in bytes, so verbs,
        // option names and value names should stay ASCII.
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
    // Built at the first call and kept to the end of the program, so references and pointers into
    // it, such as the one Arguments holds, stay valid. An option lists its name, value name (empty
    // for a flag), whether it is required, choices, default, help, the choices as the help words
    // them, and the message for a refused value. Names in braces within the help are filled in by
    // FillOptionValues.
    static const std::vector<CliVerb> verbs{
        {"export",
         {{"wgs84", "", false, {}, {}, "--wgs84 shifts the coordinates from the Tokyo Datum to WGS84."},
          {"poix", ""},
          {"force", ""},
          {"output", "SHEET", true}},
         "INPUT...",
         Kept(ExportTargets()),
         RunExportCommand},
        {"create",
         {{"model", "MODEL", false, ModelChoices(), std::string(NaviModels().front().name),
           "MODEL: " + ModelList(" (default)") + ".", ModelList(" (the default)"),
           [](const std::string& given) { return MessageUtf8(msg::kCliUnknownModel, given); }},
          {"mark", "TEXT", false, {}, "0", "--mark: the mark used where a row has none (default {mark});"},
          {"sound", "N", false, {}, {}, "--sound N: the model's sound numbered N (default the first);"},
          {"distance", "D", false, DistanceChoices(), DistanceText(500), "--distance {distance|} (default {distance});"},
          // In the order of MemoChoice.
          {"memo", "M", false, {"1", "2", "1+2"}, "1", "--memo {memo|} (default {memo});\n"},
          {"reading", "TEXT", false, {}, "おーびすせっきん",
           "--reading: the reading written for every name (default {reading}).\n"},
          {"report", "FILE", false, {}, {}, "--report FILE: what became of each line of SHEET, as a UTF-8 CSV file."},
          {"force", ""}},
         "SHEET",
         Kept(Wrapped("One POIX file per data row of SHEET (" + CreationSheets() + ") into SHEET's folder navdatdr/poix/.")),
         RunCreateCommand},
        {"mail",
         {{"from", "ADDR", true},
          {"to", "NAME", true},
          {"smtp", "HOST", true},
          {"port", "N", false, {}, "25"},
          {"range", "R", false, MailRangeNames(), "1-20"},
          {"security", "none|starttls|tls", false, {"none", "starttls", "tls"}, "none"},
          {"user", "NAME"},
          {"password-stdin", ""},
          {"domain", "DOMAIN", false, {}, KUROVANE_NAVI_MAIL_DOMAIN},
          {"cacert", "FILE"},
          {"folder", "DIR"}},
         "",
         // One text of several options, in the order a user meets them.
         "      Mails DIR/data001.poix ... of range R ({range,};\n"
         "      default {range}) to NAME@DOMAIN, one message each, through HOST (port {port} unless --port).\n"
         "      DOMAIN: the navi service's mail domain (default {domain}); a domain set aside\n"
         "      for examples (example.com, .example, .test, ...) is refused, so name the real one.\n"
         "      --security starttls (port 587) or tls (port 465) encrypts, verifying the server's\n"
         "      certificate against the system's trusted ones, or those in FILE with --cacert; default\n"
         "      {security}. --user logs in as NAME (needs starttls or tls); the password is the first line of\n"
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
    // Null for a name outside the table. RunCellsCommand dereferences the result unchecked, so
    // renaming a verb here means changing the name its command looks up.
    for (const CliVerb& verb : CliVerbs())
        if (verb.name == name)
            return &verb;
    return nullptr;
}

const CliOption* FindCliOption(const CliVerb& verb, std::string_view name)
{
    // The name is compared whole and without its dashes; a shortened one is not found. The pointer
    // leads into the verb's own options and lives as long as they do.
    for (const CliOption& option : verb.options)
        if (option.name == name)
            return &option;
    return nullptr;
}

std::string RefusedValue(const CliOption& option, const std::string& given)
{
    // The model option brings its own message; the others name their choices, so "--memo 3" is
    // answered with "1, 2, 1+2".
    if (option.refusal)
        return option.refusal(given);
    return MessageUtf8(msg::kCliNotAChoice, option.name, Joined(option.choices, ", ", ", "));
}

// Replaces each option name in braces with that option's values from the table, so the help can't
// drift from what the parser accepts. For memo, {memo} gives the default 1, {memo|} gives 1|2|1+2
// and {memo,} gives "1, 2 or 1+2", unless the option words its choices itself.
std::string FillOptionValues(std::string_view text, const CliVerb& verb, std::string (*escape)(std::string_view))
{
    // Escaping touches the inserted values alone; the text around them and the separators between
    // choices pass unchanged. Without an escape function the values go in as they are.
    const auto escaped = [escape](const std::string& value) { return escape ? escape(value) : value; };
    std::string filled;
    size_t start = 0;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', start)) {
        const size_t close = text.find('}', open);
        // A brace that is never closed is ordinary text: the rest is copied from start after the
        // loop.
        if (close == std::string_view::npos)
            break;
        std::string_view name = text.substr(open + 1, close - open - 1);
        const char form = name.ends_with('|') || name.ends_with(',') ? name.back() : '\0';
        if (form)
            name.remove_suffix(1);
        const CliOption* option = FindCliOption(verb, name);
        // A misspelt name in the table's help stops the whole usage text with an exception instead
        // of printing a gap.
        if (!option)
            throw std::runtime_error("no option " + std::string(name) + " of " + std::string(verb.name));
        std::vector<std::string> choices;
        for (const std::string& choice : option->choices)
            choices.push_back(escaped(choice));
        filled += text.substr(start, open - start);
        // An option without a default puts nothing in place of a plain {name}.
        filled += form == '|'                                 ? Joined(choices, "|", "|")
                  : form == ',' && !option->choicesText.empty() ? escaped(option->choicesText)
                  : form == ','                                 ? Joined(choices, ", ", " or ")
                                                                : escaped(option->defaultValue);
        start = close + 1;
    }
    return filled + std::string(text.substr(start));
}

const std::string& CliUsage()
{
    static const std::string usage = [] {
        std::string text = "Usage: kurovane-cli COMMAND [OPTIONS]\n\n";
        for (const CliVerb& verb : CliVerbs()) {
            std::string options;
            // Joined by a space, so a help text that ends in a line break has that break where
            // Wrapped looks for it.
            for (const CliOption& option : verb.options)
                if (!option.help.empty())
                    options += (options.empty() ? "" : " ") + option.help;
            // The values go in before the wrapping, since they change the length of the words. The
            // verb's own help is already laid out in lines and is not wrapped again.
            text += Synopsis(verb) + FillOptionValues(verb.help, verb) + Wrapped(FillOptionValues(options, verb)) + "\n";
        }
        for (const CliCommonOption& option : CliCommonOptions()) {
            const std::string name = "--" + std::string(option.name);
            // "--version" takes 9 of the 12 columns and gets 3 spaces. A name of more than 12 with
            // its dashes would make this unsigned difference wrap to a huge count, so widen
            // kCommonNameWidth first.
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
