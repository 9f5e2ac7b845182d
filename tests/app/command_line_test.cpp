// SPDX-License-Identifier: GPL-3.0-or-later
// The window program's command line: --help and --version answered without a display, an
// option neither ours nor Qt's refused, Qt's options left to Qt and the rest opened as files.
#include "app/command_line.h"
#include "kurovane_config.h"

#include <QProcess>
#include <QTest>

using namespace kurovane;

namespace {

using Action = WindowCommandLine::Action;

// What one finished run left behind; exitCode stays -1 unless the program ended normally, so a
// crash cannot pass for the 0 or 2 the tests expect.
struct Ran {
    int exitCode = -1;
    QByteArray out, err;
};

// The program as a desktop without any display would start it: Qt could not open a window.
Ran RunWithoutDisplay(const QStringList& args)
{
    QProcess process;
    // Starts from the inherited environment, so that only the display settings differ from an
    // ordinary start.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // Replaces an inherited choice such as offscreen, which would let Qt start with no display at
    // all.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(environment);
    process.start(KUROVANE_WINDOW, args);
    if (!process.waitForFinished(30000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void readsFilesAndLeavesQtItsOptions()
    {
        struct Case {
            std::vector<std::string> args;
            Action action;
            std::vector<std::string> files;
            std::string refused;
        };
        // Order matters in these rows: -platform takes the next argument as its value, so
        // -odd-name is not refused; after "--" even --help is a file; and of --help and --bogus,
        // whichever comes first decides the action.
        const Case cases[] = {
            {{}, Action::Open, {}, ""},
            {{"a.pmf", "b.csv", "-"}, Action::Open, {"a.pmf", "b.csv", "-"}, ""},
            {{"-platform", "offscreen", "a.pmf", "--style", "Windows", "-style=Fusion", "-reverse"},
             Action::Open, {"a.pmf"}, ""},
            {{"-platform", "-odd-name", "a.pmf"}, Action::Open, {"a.pmf"}, ""},
            {{"a.pmf", "--", "--help", "-x.pmf"}, Action::Open, {"a.pmf", "--help", "-x.pmf"}, ""},
            {{"a.pmf", "--help", "--bogus"}, Action::Help, {}, ""},
            {{"-platform", "offscreen", "--version"}, Action::Version, {}, ""},
            {{"a.pmf", "--bogus", "--help"}, Action::Refuse, {}, "--bogus"},
            {{"-x"}, Action::Refuse, {}, "-x"},
            {{"--platforms=x"}, Action::Refuse, {}, "--platforms=x"},
        };
        for (const Case& c : cases) {
            const WindowCommandLine line = ReadWindowCommandLine(c.args);
            // The row's index, shown when a check fails; c has to be a reference for the
            // subtraction to give it.
            const QByteArray what = QByteArray::number(&c - cases);
            QVERIFY2(line.action == c.action, what);
            // Files count only for Open: the row with a.pmf before --help leaves open what the
            // list then holds.
            if (c.action == Action::Open)
                QVERIFY2(line.files == c.files, what);
            // Checked for every row, so an accepted line must leave it empty.
            QCOMPARE(line.refused, c.refused);
        }
    }

    void answersWithoutADisplay()
    {
        const Ran help = RunWithoutDisplay({"--help"});
        QCOMPARE(help.exitCode, 0);
        QCOMPARE(help.out.toStdString(), WindowUsage());
        // An empty error stream also shows that Qt did not complain about the display.
        QCOMPARE(help.err, QByteArray());

        const Ran version = RunWithoutDisplay({"--version"});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QByteArray("kurovane " KUROVANE_VERSION_STRING "\n"));

        const Ran refused = RunWithoutDisplay({"--bogus", "a.pmf"});
        // A refusal exits with 2 and writes to the error stream alone, keeping standard output
        // empty.
        QCOMPARE(refused.exitCode, 2);
        QCOMPARE(refused.out, QByteArray());
        QCOMPARE(refused.err.toStdString(), "知らないオプションです: --bogus\n\n" + WindowUsage());
    }
};

QTEST_MAIN(CommandLineTest)
#include "command_line_test.moc"
