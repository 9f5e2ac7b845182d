// SPDX-License-Identifier: GPL-3.0-or-later
// The export run from ButtonC, its dialogs and message boxes answered as a user would.
#include "app_test_support.h"

#include "app/application.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kurovane;
using namespace kurovane::test;

namespace {

// Chooses files in an open dialog as typed into its name field, under the filter at that position.
ModalAnswers::Handler OpenFiles(const QString& folder, const QStringList& names, int filter)
{
    // Everything is captured by value because the handler runs only when the dialog is up, long
    // after the arguments given here are gone.
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QString("OpenDialogC"));
        // Positions count from 1, so filter 2 picks index 1 of the dialog's list.
        dialog->selectNameFilter(dialog->nameFilters().at(filter - 1));
        dialog->setDirectory(folder);
        // Several names go into the field each in its own quotes, parted by spaces: a.pmf and
        // b.pmf become "a.pmf" "b.pmf", which the dialog splits again.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("\"" + names.join("\" \"") + "\"");
        // QFileDialog declares accept() protected while QDialog has it public; the call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    };
}

// A copy of what the box and ButtonC showed just before the answer, since the box can't be asked
// once it is closed. The order of the fields matters: Box fills them by position.
struct BoxSeen {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    QMessageBox::StandardButtons buttons;
    QString buttonCText;
    QString cancelText;
    bool buttonCEnabled = true;
};

// Both references are held until the box appears, so the caller's BoxSeen and form must outlive
// the run.
ModalAnswers::Handler Box(BoxSeen& seen, QWidget& form, QMessageBox::StandardButton answer)
{
    return [&seen, &form, answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        // Taken before the click, while the run still holds ButtonC. A box without a Cancel button
        // leaves cancelText empty instead of dereferencing null.
        seen = {box->icon(), box->windowTitle(), box->text(), box->standardButtons(),
                Find<QPushButton>(form, "ButtonC")->text(), box->button(QMessageBox::Cancel)
                    ? box->button(QMessageBox::Cancel)->text() : QString(),
                Find<QPushButton>(form, "ButtonC")->isEnabled()};
        // The answer has to be one of the buttons the box offers, as button() gives null for
        // others.
        box->button(answer)->click();
    };
}

// Clicks ButtonC, chooses the navi files in the open dialog and the sheet in the save dialog, and
// answers the message box that ends the run.
void RunExport(TFormMain& form, const QTemporaryDir& dir, const QStringList& inputs, const QString& sheet,
               BoxSeen& box, QMessageBox::StandardButton answer)
{
    // Handlers are queued before the click, in the order the windows come up: open dialog, save
    // dialog, message box.
    ModalAnswers answers;
    answers.Then(OpenFiles(dir.path(), inputs, 1))
        .Then(SaveAs(dir.filePath(sheet)))
        .Then(Box(box, form, answer));
    QTest::mouseClick(Find<QPushButton>(form, "ButtonC"), Qt::LeftButton);
    // Keeps the event loop turning until the last handler has been used; only then is the caller's
    // BoxSeen filled.
    QTRY_VERIFY(answers.AllUsed());
}

} // namespace

class ExportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareApplication(*qApp); }

    void exportsTwoNaviFiles()
    {
        QTemporaryDir dir;
        WriteFile(dir.filePath("a.pmf"), NaviRecord(Sjis("東京タワー")));
        WriteFile(dir.filePath("b.pmf"), NaviRecord(Sjis("大阪城")));
        TFormMain form;
        form.show();
        BoxSeen report;
        // The sheet's name is typed without an extension, yet the result is read back below as
        // points.csv: the CSV entry supplies it.
        RunExport(form, dir, {"a.pmf", "b.pmf"}, "points", report, QMessageBox::Ok);

        QCOMPARE(report.icon, QMessageBox::NoIcon);
        QCOMPARE(report.title, QString("Kurovane"));
        QCOMPARE(report.text, QString::fromUtf8("表計算ファイルへの変換を終了しました\n2 個の地点を書き出しました"));
        QCOMPARE(report.buttons, QMessageBox::Ok);
        // These two values date from the moment the report was open: the button is still busy and
        // disabled then, and gets its label back only after the answer.
        QCOMPARE(report.buttonCText, QString::fromUtf8("変換中"));
        QVERIFY(!report.buttonCEnabled);
        QCOMPARE(Find<QPushButton>(form, "ButtonC")->text(), QString::fromUtf8("変\u3000換"));
        QVERIFY(Find<QPushButton>(form, "ButtonC")->isEnabled());

        // Splitting at the line feed leaves a carriage return at the end of each line, so the rows
        // are compared by their beginnings.
        const QList<QByteArray> lines = ReadFile(dir.filePath("points.csv")).split('\n');
        QCOMPARE(lines.size(), 4); // header, two rows, nothing after the last line end
        // Rows follow the order in which the files were chosen.
        QVERIFY(lines[1].startsWith("139.45.12.3,35.39.29.1," + Sjis("東京タワー")));
        QVERIFY(lines[2].startsWith("139.45.12.3,35.39.29.1," + Sjis("大阪城")));
    }

    void theWorldDatumBoxIsReadOnceARun()
    {
        QTemporaryDir dir;
        WriteFile(dir.filePath("a.pmf"), NaviRecord("a"));
        WriteFile(dir.filePath("b.pmf"), NaviRecord("b"));
        TFormMain form;
        form.show();
        BoxSeen report;
        ModalAnswers answers;
        answers.Then(OpenFiles(dir.path(), {"a.pmf", "b.pmf"}, 1))
            .Then([&](QWidget* modal) {
                // Ticked while the run is between its two files.
                QTimer::singleShot(0, &form, [&] { Find<QCheckBox>(form, "CheckBoxW")->click(); });
                // SaveAs only builds a handler, so it is called here at once with the dialog. The
                // click queued above has to wait for the event loop and so falls after the run's
                // start.
                SaveAs(dir.filePath("mixed"))(modal);
            })
            .Then(Box(report, form, QMessageBox::Ok));
        QTest::mouseClick(Find<QPushButton>(form, "ButtonC"), Qt::LeftButton);
        QTRY_VERIFY(answers.AllUsed());
        // Shows that the tick really happened; without this check the test would also pass if the
        // box had never been touched.
        QVERIFY(Find<QCheckBox>(form, "CheckBoxW")->isChecked());

        const QList<QByteArray> lines = ReadFile(dir.filePath("mixed.csv")).split('\n');
        QCOMPARE(lines.size(), 4);
        // The header and both rows must agree on one datum: a box read anew for the second file
        // would give that row other coordinates than the first.
        QVERIFY(lines[0].startsWith("J"));
        QVERIFY(lines[1].startsWith("139.45.12.3,35.39.29.1,"));
        QVERIFY(lines[2].startsWith("139.45.12.3,35.39.29.1,"));
    }

    void overwriteQuestionCancelled()
    {
        QTemporaryDir dir;
        WriteFile(dir.filePath("a.pmf"), NaviRecord("x"));
        WriteFile(dir.filePath("old.csv"), "keep me\r\n");
        TFormMain form;
        BoxSeen question;
        // The existing old.csv makes the third window the overwrite question in place of the
        // closing report.
        RunExport(form, dir, {"a.pmf"}, "old.csv", question, QMessageBox::Cancel);

        QCOMPARE(question.icon, QMessageBox::Warning);
        QCOMPARE(question.title, form.windowTitle());
        QCOMPARE(question.buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(question.cancelText, QString::fromUtf8("キャンセル")); // Qt's own texts in Japanese
        QCOMPARE(ReadFile(dir.filePath("old.csv")), QByteArray("keep me\r\n"));
    }

    // The save dialog lists the CSV sheet first and every other target after it; a name typed
    // without an extension under the workbook's entry becomes a workbook.
    void saveDialogEntryChoosesTheTarget()
    {
        QTemporaryDir dir;
        WriteFile(dir.filePath("a.pmf"), NaviRecord("東京タワー"));
        TFormMain form;
        QStringList filters;
        BoxSeen report;
        ModalAnswers answers;
        answers.Then(OpenFiles(dir.path(), {"a.pmf"}, 1))
            .Then([&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                QVERIFY(dialog);
                // Copied out here because the dialog exists only during the run; the comparison
                // comes after it.
                filters = dialog->nameFilters();
                dialog->selectNameFilter(QString::fromUtf8("Excelブック(*.xlsx) (*.xlsx)"));
                dialog->selectFile(dir.filePath("points"));
                static_cast<QDialog*>(dialog)->accept();
            })
            .Then(Box(report, form, QMessageBox::Ok));
        QTest::mouseClick(Find<QPushButton>(form, "ButtonC"), Qt::LeftButton);
        QTRY_VERIFY(answers.AllUsed());

        // Joining the entries checks their number, order and wording in one comparison.
        QCOMPARE(filters.join(u'|'), QString::fromUtf8("表計算ファイル(*.csv) (*.csv)|Excelブック(*.xlsx) (*.xlsx)|"
                                                       "GPXファイル(*.gpx) (*.gpx)|KMLファイル(*.kml) (*.kml)"));
        QCOMPARE(report.text, QString::fromUtf8("表計算ファイルへの変換を終了しました\n1 個の地点を書き出しました"));
        // A workbook is a ZIP archive, whose first two bytes are PK.
        QVERIFY(ReadFile(dir.filePath("points.xlsx")).startsWith("PK"));
        QVERIFY(!QFile::exists(dir.filePath("points.csv")));
    }

    // The open dialog's second entry reads POIX files (the first would read them as navi files).
    void openDialogsSecondEntryReadsPoixFiles()
    {
        QTemporaryDir dir;
        // The one point has a name but no position, which shows up below as two empty leading
        // columns.
        WriteFile(dir.filePath("p.poix"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><poix><poi><name><nb>"
                                         "POIXpoint</nb></name></poi></poix>");
        TFormMain form;
        BoxSeen report;
        ModalAnswers answers;
        answers.Then(OpenFiles(dir.path(), {"p.poix"}, 2))
            .Then(SaveAs(dir.filePath("out")))
            .Then(Box(report, form, QMessageBox::Ok));
        QTest::mouseClick(Find<QPushButton>(form, "ButtonC"), Qt::LeftButton);
        QTRY_VERIFY(answers.AllUsed());
        QCOMPARE(report.text, QString::fromUtf8("表計算ファイルへの変換を終了しました\n1 個の地点を書き出しました"));
        QVERIFY(ReadFile(dir.filePath("out.csv")).contains("\r\n,,POIXpoint,"));
    }

    void failureReachesTheErrorBox()
    {
        QTemporaryDir dir;
        // A record with too few fields makes the reading fail after both dialogs have been
        // answered, so the third handler meets the error box.
        WriteFile(dir.filePath("bad.pmf"), "#only\t#three\t#fields\r\n");
        TFormMain form;
        BoxSeen error;
        RunExport(form, dir, {"bad.pmf"}, "out.csv", error, QMessageBox::Ok);
        QCOMPARE(error.icon, QMessageBox::Critical);
        QCOMPARE(error.title, QString("Kurovane  1.33"));
        QCOMPARE(error.buttons, QMessageBox::Ok);
        // A failed run must release the button just as a finished one does.
        QVERIFY(Find<QPushButton>(form, "ButtonC")->isEnabled());
    }
};

QTEST_MAIN(ExportTest)
#include "export_test.moc"
