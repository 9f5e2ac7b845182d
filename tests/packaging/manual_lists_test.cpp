// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_verbs.h"
#include "formats/file_kinds.h"
#include "manual_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kurovane;

namespace {

const std::string kKindsStart = ".\\\" List of kinds: entries follow\n";
const std::string kKindsEnd = ".\\\" End of the list of kinds.\n";
const std::string kOptionsStart = ".\\\" List of options: entries follow\n";
const std::string kOptionsEnd = ".\\\" End of the list of options.\n";

std::vector<std::string> KindKeys()
{
    std::vector<std::string> keys;
    for (const FileKind& kind : FileKinds())
        keys.emplace_back(kind.name);
    return keys;
}

std::vector<std::string> OptionKeys()
{
    std::vector<std::string> keys;
    for (const CliVerb& verb : CliVerbs())
        for (const CliOption& option : verb.options)
            keys.push_back(std::string(verb.name) + " --" + std::string(option.name));
    for (const CliCommonOption& option : CliCommonOptions())
        keys.push_back("--" + std::string(option.name));
    return keys;
}

// A list's entries in the source, each text naming its key, in the reverse of the tables' order
// (the page follows the tables, not the source).
std::string Entries(const std::string& keyPrefix, std::vector<std::string> keys, const std::string& skipped = "")
{
    std::reverse(keys.begin(), keys.end());
    std::string entries;
    for (const std::string& key : keys)
        if (key != skipped)
            entries += ".\\\" " + keyPrefix + ": " + key + "\nabout " + key + "\n";
    return entries;
}

std::string Source(const std::string& kinds, const std::string& options)
{
    return ".TH PAGE 1\nprose before\n" + kKindsStart + kinds + kKindsEnd + "prose between\n" + kOptionsStart +
           options + kOptionsEnd + "prose after\n";
}

std::string FullSource()
{
    return Source(Entries("Kind", KindKeys()), Entries("Option", OptionKeys()));
}

} // namespace

TEST(ManualLists, WritesEachEntrysHeadingFromTheTablesAboveItsText)
{
    const std::string page = FillManualPage(FullSource());
    for (const std::string& expected : std::vector<std::string>{
             // Several extensions, set in italics with roman commas between them.
             ".TP\n.IR *.poi \", \" *.poix\nabout POIX file\n",
             ".TP\n.I *.pmf\nabout navi file\n",
             // Options grouped by verb in the table's order, with the minus signs roff needs.
             ".SS export\n.TP\n.B \\-\\-wgs84\nabout export --wgs84\n",
             ".TP\n.BI \\-\\-output \" SHEET\"\nabout export --output\n",
             ".TP\n.B \\-\\-password\\-stdin\nabout mail --password-stdin\n",
             // A value that is a choice of words shows the words as they are typed.
             ".TP\n.BR \"\\-\\-security none\" | starttls | tls\nabout mail --security\n",
             ".SS all commands\n.TP\n.B \\-\\-help\nabout --help\n.TP\n.B \\-\\-version\nabout --version\n",
             // The prose and the markers stay as they were.
             ".TH PAGE 1\nprose before\n" + kKindsStart + ".TP\n",
             kKindsEnd + "prose between\n" + kOptionsStart + ".SS export\n",
             kOptionsEnd + "prose after\n",
         })
        EXPECT_NE(page.find(expected), std::string::npos) << expected << "\nin\n" << page;
    EXPECT_LT(page.find("about navi file"), page.find("about POIX file"));
    EXPECT_EQ(page.find("Kind:"), std::string::npos);
    EXPECT_EQ(page.find("Option:"), std::string::npos);
    // A verb without options has no group.
    EXPECT_EQ(page.find(".SS rows"), std::string::npos);
}

// A kind the source has no words for is told what the table says of it, so a new kind needs none.
TEST(ManualLists, KindWithoutWordsOfItsOwnIsToldFromTheTable)
{
    const std::string page = FillManualPage(Source(Entries("Kind", KindKeys(), "KML file"), Entries("Option", OptionKeys())));
    EXPECT_NE(page.find(".TP\n.IR *.kml \", \" *.kmz\nKML file: exported to, and read for creation.\n"), std::string::npos)
        << page;
    EXPECT_NE(page.find("about GPX file\n"), std::string::npos);
}

// The synopsis comes from the table: each verb with its options, bracketed where they may be left
// out, a choice of words as the bold words typed, then the options that stand in place of a verb.
TEST(ManualLists, WritesTheSynopsisFromTheTable)
{
    const std::string page =
        FillManualPage(".SH SYNOPSIS\n.\\\" Synopsis: here\n.\\\" End of the synopsis.\n.SH DESCRIPTION\n");
    for (const std::string& expected : std::vector<std::string>{
             ".SH SYNOPSIS\n.\\\" Synopsis: here\n.B kurovane-cli export\n.RB [ \\-\\-wgs84 ]\n",
             ".B \\-\\-output\n.I SHEET\n.I INPUT...\n.br\n.B kurovane-cli create\n",
             ".RB [ \\-\\-mark\n.IR TEXT ]\n",
             ".RB [ \\-\\-security\n.BR none | starttls | tls ]\n",
             ".RB [ \\-\\-password\\-stdin ]\n",
             ".B kurovane-cli rows\n.I SHEET\n.br\n",
             ".B kurovane-cli\n.BR \\-\\-help \" | \" \\-\\-version\n.\\\" End of the synopsis.\n.SH DESCRIPTION\n",
         })
        EXPECT_NE(page.find(expected), std::string::npos) << expected << "\nin\n" << page;
}

// An entry's text names an option's choices and default as the table holds them, with roff's minus
// signs.
TEST(ManualLists, FillsAnOptionsChoicesAndDefaultIntoItsText)
{
    const std::string range = ".\\\" Option: mail --range\n{range,} (default {range}).\n";
    const std::string page =
        FillManualPage(Source(Entries("Kind", KindKeys()), Entries("Option", OptionKeys(), "mail --range") + range));
    EXPECT_NE(page.find("1, 1\\-20, 21\\-40, 41\\-60, 61\\-80 or 81\\-100 (default 1\\-20).\n"), std::string::npos) << page;
    EXPECT_THROW(FillManualPage(Source(Entries("Kind", KindKeys()),
                                       Entries("Option", OptionKeys(), "mail --range") +
                                           ".\\\" Option: mail --range\n{colour}\n")),
                 std::runtime_error);
}

TEST(ManualLists, RefusesASourceThatDoesNotMatchTheTables)
{
    const std::string kinds = Entries("Kind", KindKeys());
    const std::string options = Entries("Option", OptionKeys());
    const struct {
        std::string source;
        std::string message;
    } cases[] = {
        {Source(Entries("Kind", KindKeys(), "KML file") + ".\\\" Kind: KML file\n", options),
         "no text under \".\\\" Kind: KML file\""},
        {Source(kinds, Entries("Option", OptionKeys(), "mail --cacert")), "no text under \".\\\" Option: mail --cacert\""},
        {Source(kinds, options + ".\\\" Option: export --colour\nabout it\n"), "\".\\\" Option: export --colour\" names nothing in the tables"},
        {Source(kinds + ".\\\" Kind: GPX file\nagain\n", options), "\".\\\" Kind: GPX file\" stands twice"},
        {Source(kinds, ".\\\" Option: --help\n" + Entries("Option", OptionKeys(), "--help")), "no text under \".\\\" Option: --help\""},
        {Source("stray text\n" + kinds, options), "text before the first entry: stray text"},
        {".TH PAGE 1\n" + kKindsStart + kinds, "no \".\\\" End of the list of kinds.\""},
    };
    for (const auto& [source, message] : cases) {
        try {
            FillManualPage(source);
            ADD_FAILURE() << "no error; expected " << message;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}
