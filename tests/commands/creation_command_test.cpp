// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/creation_command.h"
#include "commands/create/creation_report.h"
#include "settings/sheet_folder_record.h"
#include "io/xml_document.h"

#include "temp_dir.h"
#include "told.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <thread>

using namespace kurovane;
namespace fs = std::filesystem;

namespace {

const std::string kData = std::string(KUROVANE_TEST_DATA) + "/poix/";

// The window's options at start, with the model given by its list text (UTF-8).
CreationChoices WindowChoices(const std::string& model = "インターナビA")
{
    return {FindModel(model), {0}, 1, 500, MemoChoice::Memo1, Utf8ToSjis("おーびすせっきん")};
}

// A creation job on a sheet, its settings file in the sheet's scratch folder.
CreateJob JobFor(const TempDir& dir, const std::string& sheet, const CreationChoices& choices = WindowChoices())
{
    return {sheet, std::make_shared<LiveCreationChoices>(choices), dir.Path("kurovane.ini")};
}

// The command as the window and the companion give it: the question first (answered by
// confirmAnswer), then the run, told in UTF-8.
ToldTexts Create(const CreateJob& job, std::vector<std::string>* questions = nullptr, bool confirmAnswer = true)
{
    if (const std::optional<std::string> question = CreationOverwriteQuestion(job)) {
        if (questions)
            questions->push_back(SjisToUtf8(*question));
        if (!confirmAnswer)
            return {};
    }
    ProgressSink quiet;
    const StopFlag stop{false};
    return ToldTexts(RunAndTell(job, quiet, stop));
}

// Copies a sheet fixture into a scratch folder and runs the command on it.
struct CreationRun {
    explicit CreationRun(const std::string& fixture, const std::string& model = "インターナビA")
        : sheet(dir.Path(fs::path(fixture).filename().string())), choices(WindowChoices(model))
    {
        fs::copy_file(kData + fixture, sheet);
    }
    void Run() { told = Create(JobFor(dir, sheet, choices), &questions, confirmAnswer); }
    std::string RecordedFolder() const { return ReadSheetFolderRecord(dir.Path("kurovane.ini")); }
    std::string Poix(int number) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "navdatdr/poix/data%.3d.poix", number);
        return dir.Read(name);
    }
    size_t FileCount() const
    {
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(dir.Path("navdatdr/poix")))
            count += entry.is_regular_file();
        return count;
    }

    TempDir dir;
    std::string sheet;
    CreationChoices choices;
    bool confirmAnswer = true;
    std::vector<std::string> questions;
    ToldTexts told;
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
    const std::pair<const char*, const char*> models[] = {
        {"インターナビA", "internavi_a"}, {"インターナビB", "internavi_b"}, {"インターナビC", "internavi_c"},
        {"アルパイン", "alpine"}, {"ＷＧＳ８４", "wgs84"},
    };
    for (auto [model, prefix] : models) {
        CreationRun run(fixture, model);
        run.Run();
        EXPECT_EQ(run.told.errors, std::vector<std::string>{}) << model;
        // The sheet's four lines that are neither a header, a point nor blank are counted.
        EXPECT_EQ(run.told.reports, std::vector<std::string>{"4 個の位置情報ファイルを作成しました\n4 行は位置情報にしませんでした"});
        EXPECT_EQ(run.RecordedFolder(), run.dir.Path());
        ASSERT_EQ(run.FileCount(), 4u) << model;
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(run.Poix(n), Golden(std::string("created/") + prefix + "_" + std::to_string(n) + ".poix"))
                << fixture << " " << model << " file " << n;
    }
    }
}

TEST(CreationCommand, AsksBeforeOverwritingAndNeverDeletes)
{
    CreationRun run("sheet.csv");
    fs::create_directories(run.dir.Path("navdatdr/poix"));
    for (int n : {1, 5, 50})
        run.dir.Write("navdatdr/poix/data" + std::string(n < 10 ? "00" : "0") + std::to_string(n) + ".poix", "old");
    run.confirmAnswer = false;
    run.Run();
    EXPECT_EQ(run.questions, std::vector<std::string>{"すでにあるファイルを上書き消去してもよろしいですか"});
    EXPECT_EQ(run.Poix(1), "old");
    EXPECT_TRUE(run.told.reports.empty());

    run.confirmAnswer = true;
    run.Run();
    EXPECT_NE(run.Poix(1), "old");
    EXPECT_EQ(run.Poix(5), "old");  // beyond this run's four files: left alone
    EXPECT_EQ(run.Poix(50), "old");
    // ... and named, since the next mail would send them with the new ones.
    EXPECT_EQ(run.told.reports, std::vector<std::string>{"4 個の位置情報ファイルを作成しました\n4 行は位置情報にしませんでした\n"
                                                           "data005.poix～data050.poix は前回のまま残っています"});
}

TEST(CreationCommand, FailuresShowTheirMessageAndKeepEarlierFiles)
{
    {
        CreationRun run("sheet.csv");
        run.choices.mark = {std::nullopt, ""}; // the second data row has no valid mark of its own
        run.Run();
        // The failure's own text first, then the files the run made and where.
        EXPECT_EQ(run.told.errors, std::vector<std::string>{"データの形式が異常です\n'' is not a valid integer value\n"
                                                            "失敗するまでに 1 個の位置情報ファイルを " +
                                                            run.dir.Path("navdatdr/poix") + " に作成しました"});
        EXPECT_TRUE(run.told.reports.empty());
        EXPECT_EQ(run.FileCount(), 1u);
    }
    {
        CreationRun run("sheet.csv");
        fs::remove(run.sheet);
        run.Run();
        EXPECT_EQ(run.told.errors, std::vector<std::string>{"ファイルが見つかりません"});
        EXPECT_FALSE(fs::exists(run.dir.Path("navdatdr"))); // a mistyped name leaves no folder
    }
    {
        CreationRun run("sheet.csv");
        run.dir.Write("navdatdr", "a file where the folder goes");
        run.Run();
        EXPECT_EQ(run.told.errors, std::vector<std::string>{"ファイルエラー(3)"}); // the folder's own cause, not "not found"
    }
    {
        CreationRun run("sheet.csv");
        // A folder in the way of the second file's name.
        fs::create_directories(run.dir.Path("navdatdr/poix/data002.poix"));
        run.Run();
        EXPECT_EQ(run.told.errors, std::vector<std::string>{"ファイルにアクセスできません\n失敗するまでに 1 個の位置情報ファイルを " +
                                                            run.dir.Path("navdatdr/poix") + " に作成しました"});
        EXPECT_EQ(run.Poix(1).empty(), false);
    }
    {
        CreationRun run("sheet.csv");
        // The first file cannot be written and the second row is bad: the first failure is told.
        fs::create_directories(run.dir.Path("navdatdr/poix/data001.poix"));
        run.choices.mark = {std::nullopt, ""};
        run.Run();
        EXPECT_EQ(run.told.errors, std::vector<std::string>{"ファイルにアクセスできません"});
    }
    {
        TempDir dir;
        // A workbook that cannot be opened.
        EXPECT_EQ(Create(JobFor(dir, dir.Path("missing.XLS"))).errors, std::vector<std::string>{"ファイルを開けません"});
    }
}

// A run that fails ends its lines at the row that failed, with its number and datum: the row whose
// file could not be written (the files are written behind the rows, so later rows were already
// read), or the place a map file was cut. Only lines whose files are whole say created.
// A map file's points are WGS84 each: a failure before its first point is a line read in WGS84 too.
TEST(CreationCommand, AMapFileFailingBeforeItsFirstPointFailsInWgs84)
{
    TempDir dir;
    CreateJob job = JobFor(dir, dir.Write("s.gpx", "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\">\n<wpt lat=\"35.4\""));
    job.lines = std::make_shared<CreationLines>();
    Create(job);
    ASSERT_EQ(job.lines->size(), 1u);
    EXPECT_EQ(job.lines->front().result, LineResult::Failed);
    EXPECT_EQ(job.lines->front().datum, Datum::Wgs84);
}

TEST(CreationCommand, AFailedRunsLinesEndAtTheRowThatFailed)
{
    const struct {
        const char* what;
        const char* sheet;
        std::string bytes;
        const char* inTheWay; // a folder where a file goes
        std::vector<std::string> lines; // line, result, file, datum, reason
        std::string error;
    } cases[] = {
        {"a file that cannot be written", "s.csv",
         "J,J\r\n139.7,35.6,a\r\n139.7,35.6,b\r\n139.7,35.6,c\r\n-1,35.6,d\r\n139.7,35.6,e\r\n", "data002.poix",
         {"1 header 0 tokyo", "2 created 1 tokyo", "3 failed 0 tokyo ファイルにアクセスできません"},
         "ファイルにアクセスできません\n失敗するまでに 1 個の位置情報ファイルを %s に作成しました"},
        {"a GPX file cut after three waypoints", "s.gpx",
         "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\">\n<wpt lat=\"35.1\" lon=\"139.1\"/>\n"
         "<wpt lat=\"35.2\" lon=\"139.2\"/>\n<wpt lat=\"35.3\" lon=\"139.3\"/>\n<wpt lat=\"35.4\"",
         nullptr,
         {"2 created 1 wgs84", "3 created 2 wgs84", "4 created 3 wgs84",
          "5 failed 0 wgs84 GPXファイルとして読めません"},
         "ファイルを開けません\n失敗するまでに 3 個の位置情報ファイルを %s に作成しました"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.inTheWay)
            fs::create_directories(dir.Path("navdatdr/poix/") + c.inTheWay);
        CreateJob job = JobFor(dir, dir.Write(c.sheet, c.bytes));
        job.lines = std::make_shared<CreationLines>();
        const ToldTexts told = Create(job);
        std::vector<std::string> lines;
        for (const CreationLine& line : *job.lines)
            lines.push_back(std::to_string(line.line) + " " + std::string(ResultKey(line.result)) + " " +
                            std::to_string(line.file) + " " + std::string(DatumKey(line.datum)) +
                            (line.result == LineResult::Failed ? " " + SjisToUtf8(line.failure) : ""));
        EXPECT_EQ(lines, c.lines);
        std::string error = c.error;
        error.replace(error.find("%s"), 2, dir.Path("navdatdr/poix"));
        EXPECT_EQ(told.errors, std::vector<std::string>{error});
    }
}

// The folder record only presets the mail's folder: a settings file that cannot be written still
// lets the files be made, and the report says what was not kept and where.
TEST(CreationCommand, ASettingsFileThatCannotBeWrittenCostsOnlyTheFolderRecord)
{
    const struct {
        const char* what;
        std::string settings; // below the run's folder
        std::string inTheWay; // a file where a folder goes, or a folder where the file goes
        bool folder;
    } cases[] = {
        {"no folder can be made for it", "home/.config/kurovane/kurovane.ini", "home", false},
        {"a folder in its place", "kurovane.ini", "kurovane.ini", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CreationRun run("sheet.csv");
        if (c.folder)
            fs::create_directories(run.dir.Path(c.inTheWay));
        else
            run.dir.Write(c.inTheWay, "a file");
        CreateJob job = JobFor(run.dir, run.sheet);
        job.settingsFile = run.dir.Path(c.settings);
        const ToldTexts told = Create(job);
        EXPECT_EQ(told.errors, std::vector<std::string>{});
        EXPECT_EQ(told.reports, std::vector<std::string>{"4 個の位置情報ファイルを作成しました\n4 行は位置情報にしませんでした\nフォルダーを設定ファイル " +
                                                           job.settingsFile + " に記録できませんでした"});
        EXPECT_EQ(run.FileCount(), 4u);
    }
}

TEST(CreationCommand, NoDataRowsStillReportsZero)
{
    TempDir dir;
    const ToldTexts told = Create(JobFor(dir, dir.Write("empty.CSV", "J,J\r\nname,only\r\n")));
    EXPECT_EQ(told.reports, std::vector<std::string>{"0 個の位置情報ファイルを作成しました\n1 行は位置情報にしませんでした"});
    EXPECT_TRUE(fs::is_directory(dir.Path("navdatdr/poix")));
}

TEST(CreationCommand, ControlCharactersNeverReachTheXml)
{
    TempDir dir;
    const ToldTexts told = Create(
        JobFor(dir, dir.Write("s.csv", "139.45.12.3,35.39.29.1,\"a\vb\fc\x01\",31,,,,\"x\x1fy\",m\x7f,\r\n")));
    ASSERT_EQ(told.reports, std::vector<std::string>{"1 個の位置情報ファイルを作成しました"});
    const std::string file = dir.Path("navdatdr/poix/data001.poix");
    XmlDocument document;
    document.LoadFromFile(file); // throws on a file that is not well-formed
    const std::string poix = TempDir::ReadFile(file);
    EXPECT_NE(poix.find("<nb>a b c </nb>"), std::string::npos) << poix;
    EXPECT_NE(poix.find("<address-text>x y</address-text>"), std::string::npos) << poix;
    if (fs::exists("/usr/bin/xmllint")) {
        EXPECT_EQ(std::system(("/usr/bin/xmllint --noout " + file).c_str()), 0);
    }
}

// A sink that holds the run after a given row until the test lets it go on.
class PauseAfterRow : public ProgressSink {
public:
    explicit PauseAfterRow(int64_t row) : row_(row) {}
    void Units(int64_t done, int64_t) override
    {
        if (done != row_)
            return;
        std::unique_lock<std::mutex> lock(mutex_);
        paused_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return resumed_; });
    }
    void WaitUntilPaused()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return paused_; });
    }
    void Resume()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        resumed_ = true;
        changed_.notify_all();
    }

private:
    const int64_t row_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool paused_ = false, resumed_ = false;
};

TEST(CreationCommand, RowsAfterAChangeOfTheOptionsFollowIt)
{
    TempDir dir;
    std::string sheet = "J,J\r\n";
    for (int n = 0; n < 4; ++n)
        sheet += "139.45.12.3,35.39.29.1,p,,,,,,,\r\n"; // no mark, sound or distance of their own
    const auto live = std::make_shared<LiveCreationChoices>(WindowChoices());
    const CreateJob job{dir.Write("s.csv", sheet), live, dir.Path("kurovane.ini")};

    PauseAfterRow sink(3); // the header and two data rows
    const StopFlag stop{false};
    Notices notices;
    std::thread run([&] { notices = RunAndTell(job, sink, stop); });
    sink.WaitUntilPaused();
    CreationChoices changed = live->Get();
    changed.mark.number = 31;
    changed.distance = 100;
    live->Set(changed); // from this thread, as the window does while the run goes on its own
    sink.Resume();
    run.join();

    ASSERT_EQ(ToldTexts(notices).reports, std::vector<std::string>{"4 個の位置情報ファイルを作成しました"});
    for (int n = 1; n <= 4; ++n) {
        const std::string poix = dir.Read("navdatdr/poix/data00" + std::to_string(n) + ".poix");
        const bool later = n > 2;
        EXPECT_NE(poix.find(later ? "id=\"0x1F\"" : "id=\"0x00\""), std::string::npos) << n;
        EXPECT_NE(poix.find(later ? "<outmost>100</outmost>" : "<outmost>500</outmost>"), std::string::npos) << n;
    }
}

// A creation holds its folder while it runs: a second one into that folder fails before it writes
// anything, the settings file included, and the first goes on unharmed.
TEST(CreationCommand, ASecondCreationIntoTheSameFolderWritesNothing)
{
    TempDir dir;
    std::string sheet = "J,J\r\n";
    for (int n = 0; n < 4; ++n)
        sheet += "139.45.12.3,35.39.29.1,p\r\n";
    const CreateJob first = JobFor(dir, dir.Write("a.csv", sheet));
    CreateJob second = JobFor(dir, dir.Write("b.csv", "135.0,35.0,other\r\n"));
    second.lines = std::make_shared<CreationLines>();

    PauseAfterRow sink(3); // the header and two data rows
    const StopFlag stop{false};
    Notices notices;
    std::thread run([&] { notices = RunAndTell(first, sink, stop); });
    sink.WaitUntilPaused();
    struct stat settings {};
    ::stat(dir.Path("kurovane.ini").c_str(), &settings); // the first run's record
    ProgressSink quiet;
    const ToldTexts refused(RunAndTell(second, quiet, stop));
    struct stat settingsAfter {};
    ::stat(dir.Path("kurovane.ini").c_str(), &settingsAfter);
    sink.Resume();
    run.join();

    EXPECT_EQ(refused.errors,
              std::vector<std::string>{"別の作成がこのフォルダーに書き込んでいます (終わってからやり直してください)"});
    EXPECT_EQ(refused.causes, std::vector<std::string>{"フォルダー: " + dir.Path("navdatdr/poix")});
    ASSERT_EQ(second.lines->size(), 1u);
    EXPECT_EQ(second.lines->front().result, LineResult::Failed);
    EXPECT_EQ(settingsAfter.st_ino, settings.st_ino); // not written again
    EXPECT_EQ(ToldTexts(notices).reports, std::vector<std::string>{"4 個の位置情報ファイルを作成しました"});
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(dir.Read("navdatdr/poix/data00" + std::to_string(n) + ".poix").find("other"), std::string::npos);

    // Once the first has ended, the folder is free again.
    EXPECT_EQ(Create(second).reports.size(), 1u);
}
