// SPDX-License-Identifier: GPL-3.0-or-later
// What a failed export or creation tells under its message: the file, the line or row in it, and
// what was wrong there.
#include "run_cli.h"
#include "temp_dir.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// A navi record of 20 fields with the given longitude and latitude fields.
std::string NaviRecord(const std::string& longitude, const std::string& latitude)
{
    // Fields are separated by tabs and each starts with #; longitude is the fourth and latitude
    // the fifth. Both go in unchecked, so a case can pass 13945x23 or an empty text.
    return "#P\t#1\t#2\t#" + longitude + "\t#" + latitude +
           "\t#5\t#6\t#7\t#8\t#9\t#10\t#11\t#name\t#0\t#0\t#15\t#16\t#pos\t#m1\t#m2\r\n";
}

// Takes latitude before longitude, the other way round from NaviRecord. Both are strings, so the
// compiler will not notice a swap.
std::string PoixFile(const std::string& datum, const std::string& latitude, const std::string& longitude)
{
    return "<?xml version=\"1.0\"?><poix><format><datum>" + datum + "</datum></format><poi><point><pos><lat>" +
           latitude + "</lat><lon>" + longitude + "</lon></pos></point></poi></poix>";
}

struct Case {
    const char* name;
    std::vector<std::string> args; // before the input file
    std::string file;
    std::string bytes;
    // May run over several lines. FOLDER in it stands for the output folder, whose path is known
    // only once the case has its temporary directory.
    std::string message;
    std::string cause; // after the file's path
};

// Each case runs the program in a directory of its own and compares the whole error output: the
// message, then a line with the input's path and the cause. An additional line or blank would fail
// it.
TEST(Causes, FailuresNameTheFileTheLineAndWhatWasWrong)
{
    const std::string good = NaviRecord("1394512", "353929");
    const Case cases[] = {
        {"navi longitude", {"export"}, "a.pmf", "NAVI POINT FILE\r\n" + good + NaviRecord("13945x23", "353929"),
         "変換に失敗しました", " の 3 行目: 経度が数ではありません"},
        {"navi latitude", {"export"}, "a.pmf", NaviRecord("1394512", ""), "変換に失敗しました",
         " の 1 行目: 緯度が数ではありません"},
        {"navi short record", {"export"}, "a.pmf", good + "#P\t#1\t#2\t#1394512\t#353929\t#5\r\n",
         "変換に失敗しました", " の 2 行目: 項目が足りません"},
        {"poix latitude", {"export", "--poix"}, "a.poix", PoixFile("wgs84", "north", "139.75"),
         "変換に失敗しました", ": 緯度が数ではありません"},
        {"poix shifted", {"export", "--poix", "--wgs84"}, "a.poix", PoixFile("tokyo", "35,39,29.1", "139,45"),
         "変換に失敗しました", ": 経度が数ではありません"},
        {"csv longitude", {"create"}, "s.csv", "J経度,J緯度\r\n139.45.12.3,35.39.29.1,a\r\n139x,35.0,b\r\n",
         "データの形式が異常です\n'139x' is not a valid floating point value\n失敗するまでに 1 個の位置情報ファイルを "
         "FOLDER に作成しました",
         " の 3 行目: 経度が数ではありません"},
        {"csv latitude", {"create"}, "s.csv", "135.0,35y,a\r\n",
         "データの形式が異常です\n'35y' is not a valid floating point value", " の 1 行目: 緯度が数ではありません"},
        {"binary sheet", {"create"}, "s.csv", std::string("\x01\x02\0\x03", 4), "ファイルを開けません",
         ": 表計算ファイルではありません"},
        {"gpx", {"create"}, "s.gpx", "<gpx>\n<wpt lat=\"35\" lon=\"139\">", "ファイルを開けません",
         " の 2 行目: GPXファイルとして読めません"},
        {"kml", {"create"}, "s.kml", "<html></html>", "ファイルを開けません", ": KMLファイルとして読めません"},
        {"damaged package", {"create"}, "s.xlsx", "PK\x03\x04 and nothing a package holds", "ファイルを開けません",
         ": ZIPファイルが壊れています"},
        {"workbook signature and junk", {"create"}, "s.xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1junk",
         "ファイルを開けません", ": エクセルファイルが壊れているか、途中で切れています"},
        {"workbook header broken", {"create"}, "s.xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(2000, 'j'),
         "ファイルを開けません", ": エクセルファイルが壊れているか、途中で切れています"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string input = dir.Write(c.file, c.bytes);
        std::vector<std::string> args = c.args;
        // Only export is told where to write; create puts its files in navdatdr/poix beside the
        // sheet.
        if (args.front() == "export")
            args.insert(args.end(), {"--output", dir.Path("out.csv")});
        args.push_back(input);
        const CliResult result = RunCli(args, CopyOfCli(dir));
        EXPECT_EQ(result.exitCode, 1) << c.name;
        std::string message = c.message;
        if (const size_t folder = message.find("FOLDER"); folder != std::string::npos)
            message.replace(folder, 6, dir.Path("navdatdr/poix")); // the files made before the failure
        EXPECT_EQ(result.err, message + "\nファイル: " + input + c.cause + "\n") << c.name;
    }
}

// Packages whose parts are no sheet: the cause names the kind the package was read as.
TEST(Causes, PackagesNameTheirKind)
{
    // The first two are recognized by an entry they contain, the mimetype or [Content_Types].xml.
    // The last two hold just a readme.txt, and there the file's extension decides: .kmz is
    // reported as a KML file that cannot be read, .xlsx as no spreadsheet at all.
    const struct {
        const char* file;
        ZipEntries entries;
        std::string cause;
    } cases[] = {
        {"s.ods", {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", "<office:"}},
         ": OpenDocument スプレッドシートとして読めません"},
        {"s.xlsx", {{"[Content_Types].xml", "<Types/>"}}, ": エクセルブックとして読めません"},
        {"s.kmz", {{"readme.txt", "no map here"}}, ": KMLファイルとして読めません"},
        {"s.xlsx", {{"readme.txt", "no sheet here"}}, ": 表計算ファイルではありません"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        WriteZip(dir.Path(c.file), c.entries);
        const CliResult result = RunCli({"create", dir.Path(c.file)}, CopyOfCli(dir));
        EXPECT_EQ(result.exitCode, 1) << c.file;
        EXPECT_EQ(result.err, "ファイルを開けません\nファイル: " + dir.Path(c.file) + c.cause + "\n") << c.file;
    }
}

// The companion run as an ordinary user would run it: root (as CI runs) without its power to
// write where the permissions say no.
CliResult RunCliAsAUser(std::vector<std::string> args)
{
    // Permissions already bind any other user, so the program is run directly.
    if (::geteuid() != 0)
        return RunCli(args);
    // setpriv takes its own option first, then the program and that program's arguments, so both
    // go in front of the existing ones.
    args.insert(args.begin(), {"--bounding-set=-dac_override", KUROVANE_CLI});
    return RunCli(args, "/usr/bin/setpriv");
}

// A folder that cannot be written is named under the message, with what is wrong with it.
TEST(Causes, AFolderThatCannotBeWrittenIsNamed)
{
    // Tries setpriv on the harmless command true. A nonzero status means that it is not there or
    // may not drop the capability, and the folders would then not be closed to root.
    if (::geteuid() == 0 && std::system("/usr/bin/setpriv --bounding-set=-dac_override true") != 0)
        GTEST_SKIP() << "root here cannot give up its power to write anywhere";
    TempDir dir;
    const std::string navi = dir.Write("in.pmf", NaviRecord("1394512", "353929"));
    const std::string closed = dir.Path("closed");
    std::filesystem::create_directories(closed + "/b/navdatdr/poix");
    // Both sheets are written while their folders are still open; after the change of permissions
    // no file could be created there.
    const std::string sheetA = dir.Write("closed/a.csv", "139.7,35.6,a\r\n"); // navdatdr cannot be made
    const std::string sheetB = dir.Write("closed/b/b.csv", "139.7,35.6,b\r\n"); // no file can be made in poix
    // Read and execute remain, so the folders can still be entered and listed and the sheets in
    // them read; only creating entries fails.
    for (const std::string& folder : {closed, closed + "/b/navdatdr/poix"})
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const struct {
        std::vector<std::string> args;
        std::string folder;
    } cases[] = {
        {{"export", "--output", closed + "/out.csv", navi}, closed},
        {{"create", sheetA}, closed},
        {{"create", sheetB}, closed + "/b/navdatdr/poix"},
    };
    for (const auto& c : cases) {
        const CliResult result = RunCliAsAUser(c.args);
        EXPECT_EQ(result.exitCode, 1) << c.args[0];
        EXPECT_EQ(result.err, "ファイルにアクセスできません\nフォルダー: " + c.folder + ": 書き込めません\n") << c.args[0];
    }
    // Writing is allowed again so that the tree can be deleted. The checks above are EXPECT and
    // not ASSERT, so these lines are reached even after a failure.
    std::filesystem::permissions(closed, std::filesystem::perms::owner_all);
    std::filesystem::permissions(closed + "/b/navdatdr/poix", std::filesystem::perms::owner_all);
    // A refused run leaves nothing behind, neither a new folder nor an empty file.
    EXPECT_FALSE(std::filesystem::exists(closed + "/navdatdr"));
    EXPECT_TRUE(std::filesystem::is_empty(closed + "/b/navdatdr/poix"));
}

} // namespace
