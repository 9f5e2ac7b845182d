// SPDX-License-Identifier: GPL-3.0-or-later
// The steps before each command's run, as a front end that answers from a script sees them.
#include "ui/command_steps.h"

#include "commands/create/creation_command.h"
#include "io/sjis.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kurovane;

namespace {

// Answers every dialog as set beforehand and writes down each step it is asked for, in order.
struct ScriptFrontEnd : CommandFrontEnd {
    std::optional<OpenChoice> openAnswer;
    std::optional<std::string> saveAnswer, folderAnswer;
    bool confirmAnswer = true;
    std::string password;
    MailChoices mail;
    std::vector<std::string> steps;

    std::optional<OpenChoice> ChooseOpenFiles(OpenDialogKind) override
    {
        steps.push_back("open");
        return openAnswer;
    }
    std::optional<std::string> ChooseSaveFile(const std::string& presetName) override
    {
        steps.push_back("save " + std::filesystem::path(presetName).filename().string());
        return saveAnswer;
    }
    std::optional<std::string> ChooseFolder(const std::string&) override
    {
        steps.push_back("folder");
        return folderAnswer;
    }
    bool Confirm(const std::string& question) override
    {
        steps.push_back("confirm " + SjisToUtf8(question));
        return confirmAnswer;
    }
    void Show(const Notices& notices) override
    {
        for (const Notice& notice : notices)
            steps.push_back("show " + SjisToUtf8(notice.message));
    }
    MailChoices MailChoicesNow() const override { return mail; }
    void FindPassword(std::function<void(const std::string&)> then) override
    {
        steps.push_back("password");
        then(password);
    }
    void StartRun(CommandButton button, const RunWork&, std::function<void()>) override
    {
        steps.push_back("run " + std::to_string(static_cast<int>(button)));
    }
};

using Steps = std::vector<std::string>;

} // namespace

// The files, the sheet to save with the first file's name offered, the overwrite question only
// for a sheet that is there; a cancel or a "no" ends it, a folder for a sheet is refused.
TEST(CommandSteps, ExportAsksForFilesThenSheetThenOverwrite)
{
    TempDir dir;
    const std::string input = dir.Write("route.pmf", "");
    const std::string existing = dir.Write("old.csv", "");
    const std::string overwrite = "confirm 同じ名前のファイルを上書き消去してもよろしいですか";
    const struct {
        bool chooseFiles;
        std::optional<std::string> save;
        bool yes;
        Steps steps;
    } cases[] = {
        {false, dir.Path("new.csv"), true, {"open"}},
        {true, std::nullopt, true, {"open", "save route"}},
        {true, dir.Path("new.csv"), true, {"open", "save route", "run 0"}},
        {true, existing, false, {"open", "save route", overwrite}},
        {true, existing, true, {"open", "save route", overwrite, "run 0"}},
        {true, dir.Path(), true, {"open", "save route", "show 保存するファイルの名前を指定してください"}},
    };
    for (const auto& c : cases) {
        ScriptFrontEnd frontEnd;
        if (c.chooseFiles)
            frontEnd.openAnswer = OpenChoice{{input}, FileKindId::Navi};
        frontEnd.saveAnswer = c.save;
        frontEnd.confirmAnswer = c.yes;
        EXPECT_EQ(StartExport(frontEnd, std::nullopt, false), c.steps.back().starts_with("run"));
        EXPECT_EQ(frontEnd.steps, c.steps);
    }
}

// Files handed over stand for the open dialog; creation asks before it replaces earlier files.
TEST(CommandSteps, CreationAsksBeforeReplacingEarlierFiles)
{
    TempDir dir;
    const std::string sheet = dir.Write("points.csv", "139.1,35.1,a\n");
    const auto jobFor = [](const std::string& chosen) { return CreateJob{chosen, nullptr, {}}; };

    ScriptFrontEnd fresh;
    EXPECT_TRUE(StartCreation(fresh, OpenChoice{{sheet}, FileKindId::Csv}, jobFor));
    EXPECT_EQ(fresh.steps, (Steps{"run 1"}));

    std::filesystem::create_directories(PoixFolder(sheet));
    dir.Write(std::string("navdatdr/poix/data001.poix"), "");
    ScriptFrontEnd refused;
    refused.confirmAnswer = false;
    EXPECT_FALSE(StartCreation(refused, OpenChoice{{sheet}, FileKindId::Csv}, jobFor));
    EXPECT_EQ(refused.steps, (Steps{"confirm すでにあるファイルを上書き消去してもよろしいですか"}));
}

// With a login the settings are checked before the password is asked for; then the folder.
// Without one no password is asked.
TEST(CommandSteps, MailChecksSettingsBeforeThePassword)
{
    TempDir dir;
    const MailSetup setup{std::make_shared<LiveValue<int>>(1), dir.Path("kurovane.ini")};
    MailChoices good;
    good.fields = {"driver@mail.jp", "navi01", "smtp.mail.jp"};
    good.transport.domain = "navi.mail.jp";

    ScriptFrontEnd plain;
    plain.mail = good;
    plain.folderAnswer = dir.Path();
    EXPECT_TRUE(StartMail(plain, setup));
    EXPECT_EQ(plain.steps, (Steps{"folder", "run 2"}));

    ScriptFrontEnd login;
    login.mail = good;
    login.mail.transport.user = "driver";
    login.mail.transport.security = MailSecurity::StartTls;
    login.mail.transport.port = 587;
    login.password = "secret";
    EXPECT_TRUE(StartMail(login, setup));
    EXPECT_EQ(login.steps, (Steps{"password", "folder"})) << "the folder dialog was cancelled";

    ScriptFrontEnd noTls = login;
    noTls.steps.clear();
    noTls.mail.transport.security = MailSecurity::None;
    EXPECT_FALSE(StartMail(noTls, setup));
    EXPECT_EQ(noTls.steps, (Steps{"show メールの設定が正しくありません"}));

    ScriptFrontEnd noPassword = login;
    noPassword.steps.clear();
    noPassword.password.clear();
    StartMail(noPassword, setup);
    EXPECT_EQ(noPassword.steps, (Steps{"password", "show メールの設定が正しくありません"}));
}
