// SPDX-License-Identifier: GPL-3.0-or-later
// An export over an old file, for every kind it writes: the new file takes the old one's place only
// once closed; a stop or an input that fails leaves the rows written so far in its place; a write
// that fails (here past the file-size limit, as a full disk fails it) leaves the old file as it was.
#include "commands/export/export_job.h"
#include "commands/run_and_tell.h"

#include "navi_records.h"
#include "sheet_reading.h"
#include "temp_dir.h"
#include "told.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace kurovane;
namespace fs = std::filesystem;

namespace {

const std::string kData = std::string(KUROVANE_TEST_DATA) + "/export/";
const std::string kOld = "the old sheet, which a failed write must leave as it was\r\n";

// Stops the run once its first file is read, and notes whether the old file was still there then.
class StopAfterFirstFile : public ProgressSink {
public:
    StopAfterFirstFile(StopFlag& stop, std::string output) : stop_(stop), output_(std::move(output)) {}
    void Units(int64_t done, int64_t) override
    {
        if (done == 1) {
            oldFileThen = TempDir::ReadFile(output_);
            stop_ = true;
        }
    }
    std::string oldFileThen;

private:
    StopFlag& stop_;
    std::string output_;
};

// Every file in the folder.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

mode_t ModeOf(const std::string& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// Runs the job with every file past `bytes` refused, as a full disk refuses it.
Notices RunWithFileSizeLimit(const ExportJob& job, rlim_t bytes)
{
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ProgressSink quiet;
    const StopFlag stop{false};
    const Notices told = RunAndTell(job, quiet, stop);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);
    return told;
}

TEST(ExportReplacement, TheOldFileGivesWayOnlyToAClosedFile)
{
    enum class End { Stop, InputFails, WriteFails };
    TempDir inputs;
    const std::string many = inputs.Write("many.pmf", NaviRecords(5000));
    for (const std::string kind : {"csv", "xlsx", "gpx", "kml"}) {
        // What points.pmf alone makes: what a run ended after it leaves.
        TempDir reference;
        const ExportJob alone{{kData + "points.pmf"}, FileKindId::Navi, reference.Path("points." + kind), false};
        ProgressSink quiet;
        const StopFlag noStop{false};
        ASSERT_TRUE(ToldTexts(RunAndTell(alone, quiet, noStop)).errors.empty()) << kind;
        const std::vector<std::string> pointsRows = ReadRows(alone.output);
        // The header and two points; a map file's points need none.
        ASSERT_EQ(pointsRows.size(), kind == "gpx" || kind == "kml" ? 2u : 3u) << kind;

        for (const End end : {End::Stop, End::InputFails, End::WriteFails}) {
            SCOPED_TRACE(kind + " " + std::to_string(static_cast<int>(end)));
            TempDir dir;
            const std::string output = dir.Write("out." + kind, kOld);
            ASSERT_EQ(::chmod(output.c_str(), 0640), 0);
            ExportJob job{{kData + "points.pmf", kData + "more.pmf"}, FileKindId::Navi, output, false};
            switch (end) {
            case End::Stop: {
                StopFlag stop{false};
                StopAfterFirstFile progress(stop, output);
                const ToldTexts told(RunAndTell(job, progress, stop));
                EXPECT_TRUE(told.errors.empty()) << told.errors.front();
                EXPECT_EQ(progress.oldFileThen, kOld); // not yet replaced while the run goes on
                EXPECT_EQ(ReadRows(output), pointsRows);
                EXPECT_EQ(ModeOf(output), 0640u);
                break;
            }
            case End::InputFails: {
                job.inputs = {kData + "points.pmf", kData + "bad_coordinate.pmf", kData + "more.pmf"};
                ProgressSink progress;
                const StopFlag stop{false};
                const ToldTexts told(RunAndTell(job, progress, stop));
                EXPECT_EQ(told.errors, std::vector<std::string>{"変換に失敗しました"});
                EXPECT_EQ(ReadRows(output), pointsRows);
                EXPECT_EQ(ModeOf(output), 0640u);
                break;
            }
            case End::WriteFails: {
                job.inputs = {many};
                const ToldTexts told(RunWithFileSizeLimit(job, 64 * 1024));
                if (kind == "xlsx") {
                    // The library cut its parts short without a word; reading the book back tells.
                    EXPECT_EQ(told.errors, std::vector<std::string>{"変換に失敗しました"});
                    EXPECT_EQ(told.causes, std::vector<std::string>{"ファイル: " + output +
                                                                    ": 書き出したブックが壊れています (ディスクの空きを確かめてください)"});
                } else {
                    EXPECT_EQ(told.errors, std::vector<std::string>{"ファイルエラー(27)"}); // EFBIG; a full disk gives 28
                }
                EXPECT_EQ(TempDir::ReadFile(output), kOld);
                break;
            }
            }
            EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"out." + kind}); // nothing left beside it
        }
    }
}

} // namespace
