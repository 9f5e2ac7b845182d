/*
 * Runs the creation command from a sheet to its numbered POIX files, with a scripted window in
 * place of the real one. Each case puts a sheet in a scratch folder, sets the window's answers,
 * presses the button, then compares the recorded messages and the files under navdatdr/poix beside
 * the sheet. Window settings such as the model, the mark text and the answer to the overwrite
 * question must be in place before the press, because the command reads them while it runs. The
 * cases cover golden output, overwriting, failures part of the way, a sheet without data and
 * characters XML forbids.
 */
#include "poix/creation_command.h"
#include "xml/xml_document.h"

#include "scripted_window.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace kurovane;
namespace fs = std::filesystem;

namespace {

const std::string kData = std::string(KUROVANE_TEST_DATA) + "/poix/";

// Copies a sheet fixture into a scratch folder and runs the command on it.
struct CreationRun {
    explicit CreationRun(const std::string& fixture, const std::string& model = "インターナビA")
    {
        // The copy keeps the fixture's file name, extension included, and the output folder
        // appears beside it, so the test data itself is never written to.
        sheet = dir.Path(fs::path(fixture).filename().string());
        fs::copy_file(kData + fixture, sheet);
        window.naviType = model;
        window.openChoice = OpenChoice{{sheet}, 1};
    }
    // The one scripted window plays all four parts the command asks for, so everything it shows or
    // records can be read from a single object.
    void Run() { ButtonMClick(window, window, window, window); }
    std::string Poix(int number) const
    {
        char name[32];
        // The number is padded to three digits, so 1 reads data001.poix.
        std::snprintf(name, sizeof name, "navdatdr/poix/data%.3d.poix", number);
        return dir.Read(name);
    }
    size_t FileCount() const
    {
        size_t count = 0;
        // Only regular files directly in the folder count, so a directory standing at a file's
        // name is left out. The iterator throws when the folder does not exist.
        for (const auto& entry : fs::directory_iterator(dir.Path("navdatdr/poix")))
            count += entry.is_regular_file();
        return count;
    }

    TempDir dir;
    std::string sheet;
    ScriptedWindow window;
};

std::string Golden(const std::string& name)
{
    return TempDir::ReadFile(kData + name);
}

} // namespace

TEST(CreationCommand, WritesOneGoldenFilePerDataRowForEveryModel)
{
    // The workbook holds the same cells as the CSV sheet (and a second worksheet to ignore).
    for (const char* fixture : {"sheet.csv", "sheet.xls"}) {
    // Each model name as the window gives it, in UTF-8, with the prefix of its golden files.
    const std::pair<const char*, const char*> models[] = {
        {"インターナビA", "internavi_a"}, {"インターナビB", "internavi_b"}, {"インターナビC", "internavi_c"},
        {"アルパイン", "alpine"}, {"ＷＧＳ８４", "wgs84"},
    };
    for (auto [model, prefix] : models) {
        // A new run for each model starts from an empty folder; files left by the previous model
        // would bring up the overwrite question and could pass for new output.
        CreationRun run(fixture, model);
        run.Run();
        EXPECT_EQ(run.window.errors, std::vector<std::string>{}) << model;
        EXPECT_EQ(run.window.reports, std::vector<std::string>{"4 個の位置情報ファイルを作成しました"});
        // The folder recorded is the sheet's own, not the navdatdr/poix folder below it.
        EXPECT_EQ(run.window.recordedFolder, run.dir.Path());
        ASSERT_EQ(run.FileCount(), 4u) << model;
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(run.Poix(n), Golden(std::string("created/") + prefix + "_" + std::to_string(n) + ".poix"))
                << fixture << " " << model << " file " << n;
        // The button must end with its usual caption and be enabled, ready for another press.
        EXPECT_EQ(run.window.CaptionUtf8(CommandButton::Make), "作　成");
        EXPECT_TRUE(run.window.enabled[CommandButton::Make]);
    }
    }
}

TEST(CreationCommand, AsksBeforeOverwritingAndNeverDeletes)
{
    CreationRun run("sheet.csv");
    fs::create_directories(run.dir.Path("navdatdr/poix"));
    // The sheet makes files 1 to 4, so only data001 is in the way; 5 and 50 lie beyond the run and
    // show what happens to leftovers.
    for (int n : {1, 5, 50})
        run.dir.Write("navdatdr/poix/data" + std::string(n < 10 ? "00" : "0") + std::to_string(n) + ".poix", "old");
    run.window.confirmAnswer = false;
    run.Run();
    EXPECT_EQ(run.window.questions, std::vector<std::string>{"すでにあるファイルを上書き消去してもよろしいですか"});
    EXPECT_EQ(run.Poix(1), "old");
    EXPECT_TRUE(run.window.reports.empty());
    EXPECT_EQ(run.window.CaptionUtf8(CommandButton::Make), "作　成");

    run.window.confirmAnswer = true;
    // The second press uses the same window and folder. The refused run added no report, so the
    // list below holds just this run's.
    run.Run();
    EXPECT_NE(run.Poix(1), "old");
    EXPECT_EQ(run.Poix(5), "old");  // beyond this run's four files: left alone
    EXPECT_EQ(run.Poix(50), "old");
    // ... and named, since the next mail would send them with the new ones.
    EXPECT_EQ(run.window.reports, std::vector<std::string>{"4 個の位置情報ファイルを作成しました\n"
                                                           "data005.poix～data050.poix は前回のまま残っています"});
}

TEST(CreationCommand, FailuresShowTheirMessageAndKeepEarlierFiles)
{
    {
        CreationRun run("sheet.csv");
        run.window.markText = "";     // the second data row has no valid mark of its own
        run.Run();
        EXPECT_EQ(run.window.errors, std::vector<std::string>{"データの形式が異常です\n'' is not a valid integer value"});
        EXPECT_TRUE(run.window.reports.empty());
        // Files are written as the rows are read: the first row's file is already there when the
        // second row's empty mark fails, and it stays.
        EXPECT_EQ(run.FileCount(), 1u);
        EXPECT_EQ(run.window.CaptionUtf8(CommandButton::Make), "作　成");
    }
    {
        CreationRun run("sheet.csv");
        fs::remove(run.sheet);
        run.Run();
        EXPECT_EQ(run.window.errors, std::vector<std::string>{"ファイルが見つかりません"});
        EXPECT_FALSE(fs::exists(run.dir.Path("navdatdr"))); // a mistyped name leaves no folder
    }
    {
        CreationRun run("sheet.csv");
        run.dir.Write("navdatdr", "a file where the folder goes");
        run.Run();
        EXPECT_EQ(run.window.errors, std::vector<std::string>{"ファイルエラー(3)"}); // the folder's own cause, not "not found"
    }
    {
        CreationRun run("sheet.csv");
        // A folder in the way of the second file's name.
        fs::create_directories(run.dir.Path("navdatdr/poix/data002.poix"));
        run.Run();
        EXPECT_EQ(run.window.errors, std::vector<std::string>{"ファイルにアクセスできません"});
        EXPECT_EQ(run.Poix(1).empty(), false);
    }
    {
        CreationRun run("sheet.csv");
        // The first file cannot be written and the second row is bad: the first failure is told.
        fs::create_directories(run.dir.Path("navdatdr/poix/data001.poix"));
        run.window.markText = "";
        run.Run();
        // The list must hold exactly one message, so the bad mark in the second row may not add
        // its own after the write failure.
        EXPECT_EQ(run.window.errors, std::vector<std::string>{"ファイルにアクセスできません"});
    }
    {
        TempDir dir;
        ScriptedWindow window;
        // The upper-case extension still selects the workbook reader, whose message for a missing
        // file differs from the one for a missing CSV sheet above.
        window.openChoice = OpenChoice{{dir.Path("missing.XLS")}, 1}; // a workbook that cannot be opened
        ButtonMClick(window, window, window, window);
        EXPECT_EQ(window.errors, std::vector<std::string>{"ファイルを開けません"});
    }
}

TEST(CreationCommand, NoDataRowsStillReportsZero)
{
    TempDir dir;
    ScriptedWindow window;
    // Neither line counts as data: one is a header starting with J, the other has no coordinates.
    // The run still succeeds and creates the folder, unlike the run with a missing sheet.
    window.openChoice = OpenChoice{{dir.Write("empty.CSV", "J,J\r\nname,only\r\n")}, 1};
    ButtonMClick(window, window, window, window);
    EXPECT_EQ(window.reports, std::vector<std::string>{"0 個の位置情報ファイルを作成しました"});
    EXPECT_TRUE(fs::is_directory(dir.Path("navdatdr/poix")));
}

TEST(CreationCommand, ControlCharactersNeverReachTheXml)
{
    TempDir dir;
    ScriptedWindow window;
    // The vertical tab, form feed, 0x01 and 0x1F are not allowed in XML 1.0, even as character
    // references. Each becomes one space, so the name ends as "a b c " with a trailing space.
    window.openChoice = OpenChoice{{dir.Write("s.csv", "139.45.12.3,35.39.29.1,\"a\vb\fc\x01\",31,,,,\"x\x1fy\",m\x7f,\r\n")}, 1};
    ButtonMClick(window, window, window, window);
    ASSERT_EQ(window.reports, std::vector<std::string>{"1 個の位置情報ファイルを作成しました"});
    const std::string file = dir.Path("navdatdr/poix/data001.poix");
    XmlDocument document;
    document.LoadFromFile(file); // throws on a file that is not well-formed
    const std::string poix = TempDir::ReadFile(file);
    EXPECT_NE(poix.find("<nb>a b c </nb>"), std::string::npos) << poix;
    EXPECT_NE(poix.find("<address-text>x y</address-text>"), std::string::npos) << poix;
    // Where xmllint is installed, a second parser must also accept the file; elsewhere the load
    // above is the only check of its form.
    if (fs::exists("/usr/bin/xmllint")) {
        EXPECT_EQ(std::system(("/usr/bin/xmllint --noout " + file).c_str()), 0);
    }
}
