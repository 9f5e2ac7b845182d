// SPDX-License-Identifier: GPL-3.0-or-later
// The built manual pages and the README against the tables: each verb and option of the companion
// and each kind of file, where a reader looks for it.
#include "cli/cli_verbs.h"
#include "formats/file_kinds.h"
#include "io/text_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

using namespace kurovane;

namespace {

std::string Read(const std::string& path)
{
    std::string text;
    EXPECT_EQ(ReadWholeFile(path, text), 0) << path;
    return text;
}

// A built page as a reader sees its names: roff's minus signs as the dashes typed.
std::string Page(const std::string& name)
{
    std::string text = Read(std::string(KUROVANE_PACKAGE_DIR) + "/" + name);
    for (size_t at; (at = text.find("\\-")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

// The part of text from the line that begins with `from` up to the next line that begins with
// `to`; empty when there is no such line.
std::string Part(const std::string& text, const std::string& from, const std::string& to)
{
    const size_t start = text.find("\n" + from);
    if (start == std::string::npos)
        return "";
    const size_t end = text.find("\n" + to, start + 1 + from.size());
    return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

// The name as a word: not the start of a longer name (".poi" of ".poix", "--to" of "--token").
bool Names(const std::string& text, const std::string& name)
{
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const size_t after = at + name.size();
        if (after == text.size() ||
            !(std::isalnum(static_cast<unsigned char>(text[after])) || text[after] == '-' || text[after] == '_'))
            return true;
    }
    return false;
}

} // namespace

TEST(PackageWords, ManualPagesAndReadmeNameEveryVerbOptionAndKind)
{
    const std::string cliPage = Page("kurovane-cli.1");
    const std::string windowPage = Page("kurovane.1");
    const std::string readme = Read(KUROVANE_README);
    const std::string synopsis = Part(cliPage, ".SH SYNOPSIS", ".SH ");
    const std::string options = Part(cliPage, ".\\\" List of options:", ".\\\" End of the list of options.");
    ASSERT_FALSE(synopsis.empty());
    ASSERT_FALSE(options.empty());
    for (const CliVerb& verb : CliVerbs()) {
        const std::string command = "kurovane-cli " + std::string(verb.name);
        EXPECT_TRUE(Names(synopsis, command)) << "kurovane-cli(1) synopsis: " << command;
        EXPECT_TRUE(Names(readme, command)) << "README: " << command;
        const std::string verbSynopsis = Part(synopsis, ".B " + command, ".br");
        const std::string verbOptions = Part(options, ".SS " + std::string(verb.name), ".SS ");
        for (const CliOption& option : verb.options) {
            const std::string name = "--" + std::string(option.name);
            EXPECT_TRUE(Names(verbSynopsis, name)) << "kurovane-cli(1) synopsis of " << verb.name << ": " << name;
            EXPECT_TRUE(Names(verbOptions, name)) << "kurovane-cli(1) options of " << verb.name << ": " << name;
            EXPECT_TRUE(Names(readme, name)) << "README: " << name;
        }
    }
    for (const CliCommonOption& option : CliCommonOptions()) {
        const std::string name = "--" + std::string(option.name);
        EXPECT_TRUE(Names(Part(options, ".SS all commands", ".SS "), name)) << "kurovane-cli(1): " << name;
        EXPECT_TRUE(Names(readme, name)) << "README: " << name;
    }
    for (const auto& [page, pageName] : {std::pair{&cliPage, "kurovane-cli(1)"}, std::pair{&windowPage, "kurovane(1)"}}) {
        const std::string kinds = Part(*page, ".\\\" List of kinds:", ".\\\" End of the list of kinds.");
        ASSERT_FALSE(kinds.empty()) << pageName;
        for (const FileKind& kind : FileKinds())
            for (const std::string_view extension : kind.extensions)
                EXPECT_TRUE(Names(kinds, "*" + std::string(extension))) << pageName << ": *" << extension;
    }
    for (const FileKind& kind : FileKinds())
        for (const std::string_view extension : kind.extensions)
            EXPECT_TRUE(Names(readme, std::string(extension))) << "README: " << extension;
}

// The desktop knows every type the window opens: the shared database the standard ones, the
// package's own definitions the rest, and those must not stand in for a type the database has.
TEST(PackageWords, SharedMimeDatabaseHasEveryTypeButTheProgramsOwn)
{
    const std::string database = "/usr/share/mime/packages/freedesktop.org.xml";
    if (!std::filesystem::exists(database))
        GTEST_SKIP() << "shared-mime-info is not installed";
    const std::string definitions = Read(database);
    for (const FileKind& kind : FileKinds())
        for (const std::string_view type : kind.mimeTypes)
            EXPECT_EQ(definitions.find("<mime-type type=\"" + std::string(type) + "\"") == std::string::npos,
                      kind.ownMimeType)
                << type;
}
