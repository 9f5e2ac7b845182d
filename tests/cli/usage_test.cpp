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
