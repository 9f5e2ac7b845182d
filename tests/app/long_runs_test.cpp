// SPDX-License-Identifier: GPL-3.0-or-later
// Long runs in the window: progress in the strip at the bottom left, a stop by a click on it or by
// Esc, and files dropped on a group box starting its command.
#include "app_test_support.h"

#include "app/application.h"

#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>

using namespace kurovane;
using namespace kurovane::test;

namespace {

// Every pass of the window's event processing takes a few milliseconds, as on a slow machine; the
// run goes on at its own pace on its own thread. The watcher is called on each pass.
class SlowMachine : public QObject {
public:
    explicit SlowMachine(std::function<void()> watcher) : watcher_(std::move(watcher))
    {
        // An interval of zero fires once the pending events are dealt with, hence on every pass of
        // the event loop.
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [this] {
            // Sleeps on the window's thread only; the run's own thread is not held up.
            QThread::msleep(3);
            watcher_();
        });
        timer_.start();
    }

private:
    QTimer timer_;
    // Called from the timer with whatever it captured by reference, so a SlowMachine must be
    // declared after the variables its watcher uses and is then destroyed before them.
    std::function<void()> watcher_;
};

// The distinct texts the progress area showed while visible.
struct ProgressSeen {
    explicit ProgressSeen(QWidget& form)
        : area(Find<QWidget>(form, "ProgressR")), text(Find<QLabel>(form, "ProgressText")) {}
    // Adds the label's text only when it differs from the last one kept, so a text standing
    // through many passes counts once. The result tells the watcher whether the area is there to
    // be acted on.
    bool Sample()
    {
        if (area->isVisible() && (texts.isEmpty() || texts.last() != text->text()))
            texts << text->text();
        return area->isVisible();
    }
    // The counts in the texts when at least three were seen, each matching pattern, rising from
    // first to last; otherwise none.
    QList<int> RisingCounts(const QString& pattern) const
    {
        // The first group of the pattern must be the count. One text that doesn't match empties
        // the whole result, so a stray wording fails the test instead of being skipped.
        QList<int> counts;
        for (const QString& seen : texts) {
            const QRegularExpressionMatch match = QRegularExpression(pattern).match(seen);
            if (!match.hasMatch())
                return {};
            counts << match.captured(1).toInt();
        }
        // Sorting allows equal neighbours, so the ends are compared as well: 2, 2, 5 passes, while
        // 2, 2, 2 shows no progress and gives none.
        if (counts.size() < 3 || !std::is_sorted(counts.begin(), counts.end()) || counts.front() == counts.back())
            return {};
        return counts;
    }

    QWidget* area;
    QLabel* text;
    QStringList texts;
};

// Copies the box's text into the caller's string before OK closes it; the string must live until
// the run has ended.
ModalAnswers::Handler Report(QString& text)
{
    return [&text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    };
}

// The caller owns the result; both users below put it into a unique_ptr, as drag events do not
// take ownership of their data.
QMimeData* FileUrls(const QStringList& files)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    // Names beginning with http: stay web addresses, so a drop of something that is no local file
    // can be tried too.
    for (const QString& file : files)
        urls << (file.startsWith("http:") ? QUrl(file) : QUrl::fromLocalFile(file));
    data->setUrls(urls);
    return data;
}

// Sends just the drag-enter, which starts nothing. sendEvent delivers at once, so the accepted
// flag can be read straight afterwards.
bool DragEnterAccepted(QWidget* target, const QStringList& files)
{
    const std::unique_ptr<QMimeData> data(FileUrls(files));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    return enter.isAccepted();
}

void Drop(QWidget* target, const QStringList& files)
{
    const std::unique_ptr<QMimeData> data(FileUrls(files));
    // A real drag enters its target before it drops, so the same two events are sent in that order
    // with the same data.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

} // namespace

class LongRunsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareApplication(*qApp); }
    // Runs before each test and each data row, so settings saved by one can't change the next.
    void init() { QFile::remove(SettingsFilePath()); }
    void cleanupTestCase() { QFile::remove(SettingsFilePath()); }

    void progressAreaKeepsToTheFreeStrip()
    {
        TFormMain form;
        auto* area = Find<QWidget>(form, "ProgressR");
        // The form is never shown here, so isVisible() would be false in any case; isVisibleTo()
        // tells whether the area would appear along with the form.
        QVERIFY(!area->isVisibleTo(&form)); // idle: the window shows no progress area
        // Only direct children are compared, because their geometry is in the form's coordinates,
        // like the area's own.
        for (QWidget* control : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (control != area)
                QVERIFY2(!control->geometry().intersects(area->geometry()), qPrintable(control->objectName()));
        QVERIFY(form.rect().contains(area->geometry()));
    }

    void exportShowsFilesAndBytesAndStopsOnAClick()
    {
        QTemporaryDir dir;
        constexpr int kFiles = 600, kRecords = 5;
        QByteArray records;
        for (int n = 0; n < kRecords; ++n)
            records += NaviRecord("point" + QByteArray::number(n));
        // The files are handed to the command directly, so no open dialog comes up in this run.
        OpenChoice choice;
        for (int i = 0; i < kFiles; ++i)
            choice.files.push_back(WriteFile(dir.filePath(QString("in%1.pmf").arg(i)), records).toStdString());
        // The sheet goes into a FIFO the test reads a little of on every pass: the run moves at
        // the pace of a slow disk.
        SheetFifo sheet(dir.filePath("sheet.csv"));

        TFormMain form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        ProgressSeen progress(form);
        bool clicked = false;
        // The timer starts before the FIFO is opened for reading, hence the IsOpen() check. Taking
        // 1024 bytes a pass keeps the run from finishing before the click.
        SlowMachine slow([&] {
            if (sheet.IsOpen())
                sheet.Read(1024);
            // Waits for three texts, the least RisingCounts accepts, and clicks once only.
            if (progress.Sample() && progress.texts.size() >= 3 && !clicked) {
                clicked = true;
                QTest::mouseClick(progress.area, Qt::LeftButton);
            }
        });
        QString report;
        ModalAnswers answers;
        answers.Then(SaveAs(dir.filePath("sheet.csv"))).Then(Answer(QMessageBox::Ok)).Then(Report(report));
        QVERIFY(form.ClickWithChoice(CommandButton::Convert, choice));
        // Opened after the command has been started; from here on the watcher drains the sheet
        // while the run fills it.
        sheet.Open();
        // A minute instead of the usual few seconds, since each pass is slowed on purpose.
        QTRY_VERIFY_WITH_TIMEOUT(answers.AllUsed(), 60000);
        while (sheet.Read(1 << 16)) // what the run wrote after the last pass
            QTest::qWait(1);

        // A matching text looks like "12/600 ファイル  34/56 KB", from which 12 is taken.
        const QList<int> counts = progress.RisingCounts(QString("^(\\d+)/%1 ファイル  \\d+/\\d+ KB$").arg(kFiles));
        QVERIFY2(!counts.isEmpty(), qPrintable(progress.texts.join(" | ")));

        const QRegularExpressionMatch stopped =
            QRegularExpression("^(\\d+) 個のファイル（(\\d+) 行）を変換したところで中止しました$").match(report);
        QVERIFY2(stopped.hasMatch(), qPrintable(report));
        const int files = stopped.captured(1).toInt();
        // The run may have finished further files after the last text was seen, but fewer than all
        // 600, or it was not stopped at all.
        QVERIFY(files >= counts.back() && files < kFiles);
        // A stop falls between files, never inside one: 12 files mean 60 rows, and 61 line ends in
        // the sheet with its header.
        QCOMPARE(stopped.captured(2).toInt(), files * kRecords);
        QCOMPARE(sheet.bytes.count("\r\n"), 1 + files * kRecords); // the header and every row of the files read
        // The last row must be whole, down to its closing quote and line end.
        QVERIFY(sheet.bytes.endsWith(Sjis("地図\"\")\"\r\n")));

        // After a stop the window has to be back in its idle state, ready for the next run.
        QVERIFY(!progress.area->isVisible());
        QVERIFY(Find<QPushButton>(form, "ButtonC")->isEnabled());
        QCOMPARE(Find<QPushButton>(form, "ButtonC")->text(), QString::fromUtf8("変\u3000換"));
    }

    void creationShowsRowsAndStopsOnEsc()
    {
        QTemporaryDir dir;
        // Far more rows than the run gets to: the window's stop ends it.
        constexpr int kRows = 100000;
        QByteArray sheet = Sjis("J経度,J緯度,名称\r\n");
        for (int n = 0; n < kRows; ++n)
            sheet += "139.45.12.3,35.39.29.1,point" + QByteArray::number(n) + "\r\n";
        const QString sheetPath = WriteFile(dir.filePath("sheet.csv"), sheet);

        TFormMain form;
        form.show();
        // Key presses go by focus, and that needs an active window.
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* from = Find<QLineEdit>(form, "EditFrom");
        from->setFocus(); // Esc reaches the window even from a field, where the key filter eats it
        ProgressSeen progress(form);
        bool pressed = false, secondRunRefused = false;
        SlowMachine slow([&] {
            if (progress.Sample() && progress.texts.size() >= 3 && !pressed) {
                pressed = true;
                // Tried before Esc, while the run is surely still going: the group box must refuse
                // a sheet it would take when idle.
                secondRunRefused = !DragEnterAccepted(Find<QWidget>(form, "GroupBox2"), {sheetPath});
                QTest::keyClick(from, Qt::Key_Escape);
            }
        });
        QString report;
        ModalAnswers answers;
        // Creation asks for no target, so the report is the only window to answer.
        answers.Then(Report(report));
        QVERIFY(form.ClickWithChoice(CommandButton::Make, OpenChoice{{sheetPath.toStdString()}, FileKindId::Csv}));
        QTRY_VERIFY_WITH_TIMEOUT(answers.AllUsed(), 60000);
        QVERIFY(secondRunRefused);

        QVERIFY2(!progress.RisingCounts("^(\\d+) 行$").isEmpty(), qPrintable(progress.texts.join(" | ")));

        const QRegularExpressionMatch stopped =
            QRegularExpression("^(\\d+) 行から (\\d+) 個の位置情報ファイルを作成したところで中止しました$").match(report);
        QVERIFY2(stopped.hasMatch(), qPrintable(report));
        const int files = stopped.captured(2).toInt();
        // The header line counts as a row read but makes no file: 5 files are reported as made
        // from 6 rows.
        QCOMPARE(stopped.captured(1).toInt(), files + 1);
        QVERIFY(files > 0 && files < kRows);
        // Hidden entries are listed too, so a leftover with a dotted name would spoil the count.
        const QStringList made = QDir(dir.filePath("navdatdr/poix")).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(made.size(), files); // no temporary file left
        // Every file, the last one included, must be complete to its closing tag: the stop may not
        // cut one short.
        for (const QString& name : made)
            QVERIFY2(ReadFile(dir.filePath("navdatdr/poix/" + name)).endsWith("</poix>\n"), qPrintable(name));
        // Numbers are padded to three digits and grow wider when needed: 7 gives data007.poix,
        // 1000 gives data1000.poix. With the count checked above, finding the last number shows
        // that numbering starts at 1.
        QVERIFY(QFile::exists(dir.filePath(QString("navdatdr/poix/data%1.poix").arg(files, 3, 10, QChar('0')))));
        QCOMPARE(Find<QPushButton>(form, "ButtonM")->text(), QString::fromUtf8("作\u3000成"));
    }

    void dropsFollowTheOpenDialogsFilters_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("files");
        // Positions count from 1 as in the open dialog's list, which leaves 0 free for a refusal.
        QTest::addColumn<int>("filter"); // 0: refused
        const QString c = "GroupBox1", m = "GroupBox2";
        QTest::newRow("navi files") << c << QStringList{"a.pmf", "b.PMF"} << 1;
        QTest::newRow("POIX files") << c << QStringList{"a.poi", "b.poix"} << 2;
        QTest::newRow("navi and POIX mixed") << c << QStringList{"a.pmf", "b.poix"} << 0;
        QTest::newRow("a sheet on the export") << c << QStringList{"s.csv"} << 0;
        QTest::newRow("a folder named like a navi file") << c << QStringList{"dir.pmf"} << 0;
        QTest::newRow("a missing file") << c << QStringList{"missing.pmf"} << 0;
        QTest::newRow("a web address") << c << QStringList{"http://example.jp/a.pmf"} << 0;
        QTest::newRow("a CSV sheet") << m << QStringList{"s.csv"} << 1;
        QTest::newRow("a workbook") << m << QStringList{"w.XLS"} << 1;
        QTest::newRow("two sheets") << m << QStringList{"s.csv", "w.XLS"} << 0;
        QTest::newRow("navi files on the creation") << m << QStringList{"a.pmf"} << 0;
    }

    void dropsFollowTheOpenDialogsFilters()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, files);
        QFETCH(int, filter);
        QTemporaryDir dir;
        // Creates what the rows name, except missing.pmf, which must not exist.
        for (const char* name : {"a.pmf", "b.PMF", "a.poi", "b.poix", "s.csv", "w.XLS"})
            WriteFile(dir.filePath(name), "x");
        // A folder whose name passes the filter, so that only a look at the disk can tell it from
        // a navi file.
        QDir(dir.path()).mkdir("dir.pmf");
        QStringList paths;
        for (const QString& file : files)
            paths << (file.startsWith("http:") ? file : dir.filePath(file));

        TFormMain form;
        // The drag-enter event and OpenChoiceFor are asked about the same paths and must agree, so
        // a drag is not accepted for files the command would then turn down.
        QCOMPARE(DragEnterAccepted(Find<QWidget>(form, qPrintable(group)), paths), filter != 0);
        const std::optional<OpenChoice> choice = TFormMain::OpenChoiceFor(
            group == "GroupBox1" ? OpenDialogKind::NaviOrPoix : OpenDialogKind::Sheet, paths);
        QCOMPARE(choice.has_value(), filter != 0);
        // For sheets only acceptance is checked; the kind is compared for the export alone.
        if (choice && group == "GroupBox1") // the export's entry decides how the files are read
            QCOMPARE(choice->kind, filter == 1 ? FileKindId::Navi : FileKindId::Poix);
    }

    void droppedFilesStartTheirCommand()
    {
        QTemporaryDir dir;
        const QString a = WriteFile(dir.filePath("a.pmf"), NaviRecord("one"));
        // Two records in one file, so the report must count points and not files: 1 + 2 = 3.
        const QString b = WriteFile(dir.filePath("b.pmf"), NaviRecord("two") + NaviRecord("three"));
        const QString sheet = WriteFile(dir.filePath("s.csv"), "139.45.12.3,35.39.29.1,one\r\n");
        TFormMain form;
        form.show();

        QString report;
        ModalAnswers answers;
        answers.Then(SaveAs(dir.filePath("points"))).Then(Report(report));
        Drop(Find<QWidget>(form, "GroupBox1"), {a, b});
        // The first run has to be over before the next drop, because a group box takes no files
        // during a run.
        QTRY_VERIFY(answers.AllUsed());
        QCOMPARE(report, QString::fromUtf8("表計算ファイルへの変換を終了しました\n3 個の地点を書き出しました"));
        // One header and three points.
        QCOMPARE(ReadFile(dir.filePath("points.csv")).count("\r\n"), 4);

        // The same queue is used again once it has run empty; creation needs just the report
        // answered.
        answers.Then(Report(report));
        Drop(Find<QWidget>(form, "GroupBox2"), {sheet});
        QTRY_VERIFY(answers.AllUsed());
        QCOMPARE(report, QString::fromUtf8("1 個の位置情報ファイルを作成しました"));
        // The files go into navdatdr/poix beside the dropped sheet. Its single line has no header
        // and still makes a file.
        QVERIFY(QFile::exists(dir.filePath("navdatdr/poix/data001.poix")));
    }
};

// Supplies main() with a QApplication. The moc output is included below it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(LongRunsTest)
#include "long_runs_test.moc"
