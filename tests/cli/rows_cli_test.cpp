// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_cli.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
const std::string kData = std::string(KUROVANE_TEST_DATA) + "/sources/";

// A legacy workbook and an .xlsx go through the same command. The first is checked against literal
// text, the second against the first one's output.
TEST(RowsCli, PrintsTheLinesCreationProcessesEscaped)
{
    const CliResult twin = RunCli({"rows", kData + "twin.xls"});
    EXPECT_EQ(twin.exitCode, 0) << twin.err;
    // The inner find gives the first newline and the outer one the second, so the substring holds
    // the first two printed lines with their newlines. This works because a line break inside a
    // cell prints as a backslash and an n, as in the address here, and not as a real newline.
    EXPECT_EQ(twin.out.substr(0, twin.out.find('\n', twin.out.find('\n') + 1) + 1),
              "経度,緯度,名称,マーク,音,距離,方向,位置,メモ1,メモ2\n"
              "139.691706,35.658581,東京タワー,31,3,300,90,\"港区芝公園\\n4丁目\",展望台,夜景\n");
    const CliResult xlsx = RunCli({"rows", kData + "libreoffice.xlsx"});
    EXPECT_EQ(xlsx.exitCode, 0) << xlsx.err;
    // Both outputs are cut just before their last "3,", so what follows it may differ between the
    // two files.
    EXPECT_EQ(xlsx.out.substr(0, xlsx.out.rfind("3,")), twin.out.substr(0, twin.out.rfind("3,")));
}

// A CSV record prints as creation reads its fields: blanks end an unquoted field, quotes only
// where a field needs them, a record over two lines as one.
TEST(RowsCli, CsvRecordsPrintAsTheirFields)
{
    TempDir dir;
    // The first record has three commas but prints five fields, because the blank inside the
    // unquoted 東京 タワー splits it in two. In the second, the CR LF within quotes prints as one
    // escaped \n.
    dir.Write("s.csv", " 139.1 , 35.1 ,\"東京\",東京 タワー\n139.2,35.2,\"港区\r\n芝公園\"\n");
    const CliResult result = RunCli({"rows", dir.Path("s.csv")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "139.1,35.1,東京,東京,タワー\n139.2,35.2,\"港区\\n芝公園\"\n");
}

TEST(RowsCli, FailuresGiveTheWindowsMessage)
{
    TempDir dir;
    // The length is given because the data holds zero bytes: without it the string would end at
    // the first one, after 4 of its 11 bytes.
    dir.Write("photo.csv", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
    for (const auto& [path, message] : std::vector<std::pair<std::string, std::string>>{
             {dir.Path("photo.csv"), "ファイルを開けません\nファイル: " + dir.Path("photo.csv") + ": 表計算ファイルではありません\n"},
             {dir.Path("none.xlsx"), "ファイルが見つかりません\nファイル: " + dir.Path("none.xlsx") + "\n"}}) {
        const CliResult result = RunCli({"rows", path});
        EXPECT_EQ(result.exitCode, 1) << path;
        EXPECT_EQ(result.err, message) << path;
        // Creation must refuse the same file with exactly the text that rows gives.
        EXPECT_EQ(RunCli({"create", path}).err, message) << path;
    }
    // A missing argument exits with 2, apart from the 1 of a file that cannot be read.
    EXPECT_EQ(RunCli({"rows"}).exitCode, 2);
}

TEST(CreateCli, EveryKindOfTheSameSheetMakesTheSameFiles)
{
    TempDir dir;
    // Each sheet is copied into a folder of its own, since creation writes navdatdr beside the
    // sheet and the runs would otherwise meet each other's files.
    auto create = [&](const std::string& name) {
        const std::string folder = dir.Path(name + ".d");
        fs::create_directory(folder);
        fs::copy_file(kData + name, folder + "/" + name);
        const CliResult result = RunCli({"create", folder + "/" + name});
        EXPECT_EQ(result.exitCode, 0) << name << result.err;
        // The two data rows that make files: the number row's latitude (1E015) is past 90
        // degrees, and the formula row's middle text differs in the legacy twin.
        std::string files;
        for (int i = 1; i <= 2; ++i)
            files += TempDir::ReadFile(folder + "/navdatdr/poix/data00" + std::to_string(i) + ".poix");
        return files;
    };
    const std::string twin = create("twin.xls");
    for (const char* name : {"sjis.csv", "utf8.csv", "libreoffice.xlsx", "libreoffice.ods"})
        EXPECT_EQ(create(name), twin) << name;
}

TEST(CreateCli, SaysHowManyRowsHadCharactersReplaced)
{
    TempDir dir;
    // Rows 1 and 3 hold characters outside Shift_JIS. Row 3 has two of them, 𠮷 and 😀, yet counts
    // once, so the notice says 2 and not 3.
    dir.Write("s.csv", "139.1,35.1,東京タワー🗼\n139.2,35.2,大阪\n139.3,35.3,𠮷野家😀\n");
    const CliResult result = RunCli({"create", dir.Path("s.csv")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "3 個の位置情報ファイルを作成しました\n");
    EXPECT_EQ(result.err, "2 行で Shift_JIS にない文字を「?」に置き換えました\n");
    EXPECT_NE(dir.Read("navdatdr/poix/data001.poix").find("\x93\x8C\x8B\x9E\x83\x5E\x83\x8F\x81\x5B?"),
              std::string::npos);

    // A map file's names count the same way.
    dir.Write("p.gpx", "<?xml version=\"1.0\"?><gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                       "<wpt lat=\"35.1\" lon=\"139.1\"><name>東京タワー🗼</name></wpt>"
                       "<wpt lat=\"35.2\" lon=\"139.2\"><name>大阪</name></wpt></gpx>");
    // The run above left three files in this same folder, hence --force. This one makes only two,
    // and its standard error is searched for the notice instead of compared whole, which leaves
    // room for other lines.
    const CliResult map = RunCli({"create", "--force", dir.Path("p.gpx")});
    EXPECT_EQ(map.exitCode, 0) << map.err;
    EXPECT_EQ(map.out, "2 個の位置情報ファイルを作成しました\n");
    EXPECT_NE(map.err.find("1 行で Shift_JIS にない文字を「?」に置き換えました\n"), std::string::npos) << map.err;
}

} // namespace

namespace {

// A name and an address over two lines go out through the export's quoted fields and come back
// whole through creation.
TEST(CreateCli, MultiLineFieldsSurviveExportAndCreation)
{
    TempDir dir;
    fs::create_directory(dir.Path("a"));
    dir.Write("a/s.csv", "139.30.00.000,35.30.00.000,\"東京\r\nタワー\",31,3,300,90,\"港区\n芝公園\",メモ,\r\n"
                        "139.36.00.000,35.36.00.000,next\r\n");
    ASSERT_EQ(RunCli({"create", dir.Path("a/s.csv")}).exitCode, 0);
    const std::string first = dir.Read("a/navdatdr/poix/data001.poix");
    // The name's CR LF is stored as a single LF. The ^ and [ are the second bytes of タ and ー in
    // Shift_JIS.
    EXPECT_NE(first.find("\x93\x8C\x8B\x9E\n\x83^\x83\x8F\x81[</nb>"), std::string::npos); // 東京 LF タワー

    // A second folder keeps the new files apart from the first ones, which are still needed for
    // the comparison.
    fs::create_directory(dir.Path("b"));
    const CliResult exported = RunCli({"export", "--poix", "--output", dir.Path("b/back.csv"),
                                       dir.Path("a/navdatdr/poix/data001.poix"), dir.Path("a/navdatdr/poix/data002.poix")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const CliResult created = RunCli({"create", dir.Path("b/back.csv")});
    EXPECT_EQ(created.out, "2 個の位置情報ファイルを作成しました\n") << created.err;
    // Equal bytes show that the coordinates and other fields survived the round trip too, not just
    // the line breaks.
    EXPECT_EQ(dir.Read("b/navdatdr/poix/data001.poix"), first);
    EXPECT_EQ(dir.Read("b/navdatdr/poix/data002.poix"), dir.Read("a/navdatdr/poix/data002.poix"));
}

} // namespace
