// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_verbs.h"
#include "formats/file_kinds.h"
#include "run_cli.h"

#include <gtest/gtest.h>

#include <regex>

using namespace kurovane;

// What --help prints is what the tables hold: every verb with each of its options, and every
// kind of file the verbs read or write, so a kind or option added to a table cannot be missing
// from the help.
TEST(Usage, NamesEveryVerbOptionAndKind)
{
    const CliResult help = RunCli({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out, CliUsage());
    for (const CliVerb& verb : CliVerbs()) {
        EXPECT_NE(help.out.find("  " + std::string(verb.name) + " "), std::string::npos) << verb.name;
        for (const CliOption& option : verb.options)
            EXPECT_TRUE(std::regex_search(help.out, std::regex("--" + std::string(option.name) + "\\b")))
                << option.name;
    }
    for (const FileKind& kind : FileKinds())
        for (const std::string_view extension : kind.extensions) {
            // The export's inputs are named by what they are; the sheets and targets by extension.
            if (kind.readPoints)
                continue;
            EXPECT_TRUE(std::regex_search(help.out, std::regex("\\" + std::string(extension) + "\\b")))
                << extension;
        }
}

// What the texts say of an option's choices and default comes from its line in the table.
TEST(Usage, FillsChoicesAndDefaultsFromTheTable)
{
    const CliVerb& create = *FindCliVerb("create");
    const std::pair<std::string, std::string> cases[] = {
        {"{distance} of {distance|}", "500m of 100m|300m|500m"},
        {"{memo,}.", "1, 2 or 1+2."},
        {"{model,}", "インターナビA (the default), インターナビB, インターナビC, アルパイン, ＷＧＳ８４, or internavi-a, "
                     "internavi-b, internavi-c, alpine, wgs84"},
        {"{model}: {reading}", "インターナビA: おーびすせっきん"},
        {"no default {report}.", "no default ."},
        {"{unclosed", "{unclosed"},
    };
    for (const auto& [text, filled] : cases)
        EXPECT_EQ(FillOptionValues(text, create), filled) << text;
    EXPECT_THROW(FillOptionValues("{colour}", create), std::runtime_error);
    const auto tilde = [](std::string_view text) {
        std::string out(text);
        for (char& c : out)
            c = c == '-' ? '~' : c;
        return out;
    };
    EXPECT_EQ(FillOptionValues("{range,} ({range})", *FindCliVerb("mail"), +tilde),
              "1, 1~20, 21~40, 41~60, 61~80 or 81~100 (1~20)");
}
