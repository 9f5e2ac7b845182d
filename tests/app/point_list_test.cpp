// SPDX-License-Identifier: GPL-3.0-or-later
// The list of what became of each line: a sheet handed to the program is listed before anything is
// made, and a creation's message offers the same list as its details, saved as the report file.
// The rows agree line for line with what the companion's --report writes.
#include "app_test_support.h"
#include "ordinary_permissions.h"
#include "run_cli.h"
#include "temp_dir.h"
#include "wrong_sheets.h"

#include "app/application.h"
#include "app/map/map_panel.h"
#include "app/map/map_view.h"
#include "app/map/web_mercator.h"
#include "app/point_list_dialog.h"
#include "app/qt_text.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace kurovane;
using namespace kurovane::test;

namespace {

// One field after another of a report line, quotes taken off.
QStringList CsvFields(const QString& line)
{
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'"' && quoted && i + 1 < line.size() && line[i + 1] == u'"') {
            fields.back() += c;
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields << QString();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// A report line as the list shows it: line, result, file, name, "lat, lon", datum, reason.
QString ListRow(const std::string& reportLine)
{
    static const QMap<QString, QString> results{{"created", "作成"}, {"skipped", "除外"}, {"header", "見出し"},
                                                {"failed", "失敗"}};
    static const QMap<QString, QString> datums{{"tokyo", "日本測地系"}, {"wgs84", "世界測地系"}};
    const QStringList f = CsvFields(QString::fromStdString(reportLine));
    QString name = f[3];
    if (name.startsWith(u'\'')) // the report guards a formula-like text; the list shows it as it is
        name.remove(0, 1);
    const QString position = f[4].isEmpty() ? QString() : f[5] + ", " + f[4];
    return QStringList{f[0], results[f[1]], f[2], name, position, datums[f[6]], f[7]}.join(u'\t');
}

QStringList ListRows(const std::vector<std::string>& report)
{
    QStringList rows;
    for (const std::string& line : report)
        rows << ListRow(line);
    return rows;
}

QStringList Files(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Clicks a button once the handler that found it has returned: the dialog it opens waits in a
// loop of its own, which must not run inside the handler.
void ClickLater(QWidget* parent, const char* name)
{
    QPushButton* button = parent->findChild<QPushButton*>(name);
    if (!button)
        qFatal("no button %s", name);
    QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
}

} // namespace

class PointListTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareApplication(*qApp); }
    void init() { WriteSettings(kLoopbackMapSettings); }
    void cleanupTestCase() { QFile::remove(SettingsFilePath()); }

    // Listed before anything is made; "キャンセル" makes nothing and changes no setting. A sheet
    // whose reading fails is told as the creation would tell it, the lines read so far its details.
    void anOpenedSheetIsListedAndCancelMakesNothing()
    {
        for (const WrongSheet& sheet : WrongSheets()) {
            QTemporaryDir dir;
            const QString path = WriteFile(dir.filePath("sheet.csv"), QByteArray::fromStdString(sheet.csv));
            const QByteArray settings = ReadFile(SettingsFilePath());
            TFormMain form;
            form.show();
            QStringList seen;
            ModalAnswers answers;
            if (sheet.exitCode == 0) {
                answers.Then(AnswerPointList(false, &seen));
            } else {
                answers.Then([](QWidget* box) { ClickLater(box, "ButtonDetails"); })
                    .Then([&](QWidget* list) {
                        seen = PointListRows(list);
                        ClickLater(list, "ButtonClose");
                    })
                    .Then([](QWidget* box) { qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click(); });
            }
            form.OpenFiles({path});
            QTRY_VERIFY2(answers.AllUsed(), sheet.what);
            QTRY_VERIFY(Find<QPushButton>(form, "ButtonM")->isEnabled());
            QCOMPARE(seen, ListRows(sheet.report));
            QVERIFY2(!QFile::exists(dir.filePath("navdatdr")), sheet.what);
            QCOMPARE(ReadFile(SettingsFilePath()), settings);
        }
    }

    // "作成" makes the files the companion makes from the same sheet.
    void confirmMakesWhatTheCompanionMakes()
    {
        const WrongSheet& sheet = WrongSheets()[2]; // a header in the middle: both datums
        TempDir cliDir;
        const CliResult cli = RunCli({"create", cliDir.Write("sheet.csv", sheet.csv)}, CopyOfCli(cliDir));
        QCOMPARE(cli.exitCode, 0);

        QTemporaryDir dir;
        const QString path = WriteFile(dir.filePath("sheet.csv"), QByteArray::fromStdString(sheet.csv));
        TFormMain form;
        form.show();
        QStringList seen;
        QString report;
        ModalAnswers answers;
        answers.Then([&](QWidget* list) {
                   QCOMPARE(list->findChild<QLabel*>("SheetName")->text(), path);
                   QCOMPARE(list->findChild<QLabel*>("FolderName")->text(), dir.filePath("navdatdr/poix"));
                   QCOMPARE(list->findChild<QLabel*>("ModelName")->text(), QString::fromUtf8("インターナビA"));
                   QCOMPARE(list->findChild<QLabel*>("PointCount")->text(), QString::fromUtf8("3 個"));
                   AnswerPointList(true, &seen)(list);
               })
            .Then([&](QWidget* box) {
                report = qobject_cast<QMessageBox*>(box)->text();
                qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
            });
        form.OpenFiles({path});
        QTRY_VERIFY(answers.AllUsed());
        QCOMPARE(seen, ListRows(sheet.report));
        QCOMPARE(report, QString::fromUtf8("3 個の位置情報ファイルを作成しました"));
        const QString cliFolder = QString::fromStdString(cliDir.Path("navdatdr/poix"));
        QCOMPARE(Files(dir.filePath("navdatdr/poix")), Files(cliFolder));
        for (const QString& file : Files(cliFolder))
            QCOMPARE(ReadFile(dir.filePath("navdatdr/poix/" + file)), ReadFile(cliFolder + "/" + file));
    }

    // The completion's "詳細…" lists the lines over the message, which stays, and "保存…" writes
    // the report the companion writes.
    void theMessagesDetailsListTheLinesAndSaveTheReport()
    {
        const WrongSheet& sheet = WrongSheets()[3]; // empty coordinates: every line skipped
        TempDir cliDir;
        const std::string cliReport = cliDir.Path("report.csv");
        RunCli({"create", "--report", cliReport, cliDir.Write("sheet.csv", sheet.csv)}, CopyOfCli(cliDir));

        QTemporaryDir dir;
        const QString path = WriteFile(dir.filePath("sheet.csv"), QByteArray::fromStdString(sheet.csv));
        TFormMain form;
        form.show();
        QString report;
        QStringList seen;
        ModalAnswers answers;
        answers
            .Then([&](QWidget* box) {
                report = qobject_cast<QMessageBox*>(box)->text();
                ClickLater(box, "ButtonDetails");
            })
            .Then([&](QWidget* list) {
                seen = PointListRows(list);
                ClickLater(list, "ButtonSaveReport");
            })
            .Then(SaveAs(dir.filePath("saved.csv")))
            .Then([](QWidget* list) { ClickLater(list, "ButtonClose"); })
            .Then([](QWidget* box) { qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click(); });
        QVERIFY(form.ClickWithChoice(CommandButton::Make, *TFormMain::OpenChoiceFor(OpenDialogKind::Sheet, {path})));
        QTRY_VERIFY(answers.AllUsed());
        QCOMPARE(report, QString::fromUtf8("0 個の位置情報ファイルを作成しました\n3 行は位置情報にしませんでした（詳細を参照）"));
        QCOMPARE(seen, ListRows(sheet.report));
        QCOMPARE(ReadFile(dir.filePath("saved.csv")), QByteArray::fromStdString(TempDir::ReadFile(cliReport)));
        QVERIFY(ReadFile(dir.filePath("saved.csv")).startsWith("\xEF\xBB\xBFline,result,"));
    }

    // "保存…" refuses the places the companion's --report refuses: a POIX file the mail would send
    // (made yet or not) is never a report.
    void theReportIsNeverSavedAsAPoixFile()
    {
        QTemporaryDir dir;
        const QString sheet = WriteFile(dir.filePath("sheet.csv"), "139.7,35.6,a\r\n");
        QDir(dir.path()).mkpath("navdatdr/poix");
        auto lines = std::make_shared<CreationLines>(1);
        lines->front().line = 1;
        lines->front().result = LineResult::Created;
        PointListDialog list(nullptr, lines, ToNativePath(sheet));
        list.show();
        QString refusal;
        ModalAnswers answers;
        answers.Then(SaveAs(dir.filePath("navdatdr/poix/data002.poix")))
            .Then([&](QWidget* box) {
                QCOMPARE(box->objectName(), QString("ReportErrorBox"));
                refusal = qobject_cast<QMessageBox*>(box)->text();
                qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
            });
        Find<QPushButton>(list, "ButtonSaveReport")->click();
        QTRY_VERIFY(answers.AllUsed());
        QCOMPARE(refusal, QString::fromUtf8("ここには報告を保存できません"));
        QVERIFY(!QFile::exists(dir.filePath("navdatdr/poix/data002.poix")));
    }

    // Tab leaves the list for the next control and reaches every control of the look, the map's
    // included; "作成" is offered only when something would be made.
    void tabReachesEveryControl_data()
    {
        QTest::addColumn<int>("points");
        QTest::newRow("two points to make") << 2;
        QTest::newRow("nothing to make") << 0;
    }

    void tabReachesEveryControl()
    {
        QFETCH(int, points);
        auto lines = std::make_shared<CreationLines>();
        for (int i = 0; i < 3; ++i) {
            CreationLine& line = lines->emplace_back();
            line.line = i + 1;
            line.result = i < points ? LineResult::Created : LineResult::Skipped;
            line.longitude = 139.7 + i / 100.0;
            line.latitude = 35.6;
        }
        PointListDialog list(nullptr, lines, "sheet.csv",
                             PointListDialog::Creation{"sheet.csv", "navdatdr/poix", "インターナビA", points});
        list.show();
        QVERIFY(QTest::qWaitForWindowActive(&list));
        QCOMPARE(Find<QPushButton>(list, "ButtonCreate")->isEnabled(), points > 0);

        QSet<QWidget*> controls, mapControls;
        for (QWidget* control : list.findChildren<QWidget*>()) {
            const bool isControl = qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control) ||
                                   qobject_cast<QTableView*>(control) || qobject_cast<MapView*>(control);
            const bool mapsOwn = list.Map()->isAncestorOf(control) && !qobject_cast<MapView*>(control);
            if (isControl && control->isVisibleTo(&list) && control->isEnabled())
                (mapsOwn ? mapControls : controls) << control;
        }
        list.List()->setFocus();
        QSet<QWidget*> reached;
        for (qsizetype i = 0; i < controls.size() + mapControls.size(); ++i) {
            reached << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QSet<QWidget*>(reached).intersect(controls), controls);
        QVERIFY(list.List()->currentIndex().column() <= 0); // no walk through the cells
        QVERIFY(!mapControls.isEmpty());
        QCOMPARE(QSet<QWidget*>(reached).intersect(mapControls), mapControls);
    }

    // A folder that cannot be written: the box names it under the message, and the details give
    // the row whose file failed its number and datum, with the same words.
    void aFolderThatCannotBeWrittenIsNamedInTheBoxAndItsDetails()
    {
        QTemporaryDir dir;
        const QString path = WriteFile(dir.filePath("sheet.csv"), "J,J\r\n139.7,35.6,a\r\n");
        const QString folder = dir.filePath("navdatdr/poix");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        const auto reopen = qScopeGuard([&] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        const QString cause = QString::fromUtf8("フォルダー: ") + folder + QString::fromUtf8(": 書き込めません");
        TFormMain form;
        form.show();
        QString message, shownCause;
        QStringList seen;
        ModalAnswers answers;
        answers
            .Then([&](QWidget* box) {
                message = qobject_cast<QMessageBox*>(box)->text();
                shownCause = qobject_cast<QMessageBox*>(box)->informativeText();
                ClickLater(box, "ButtonDetails");
            })
            .Then([&](QWidget* list) {
                seen = PointListRows(list);
                ClickLater(list, "ButtonClose");
            })
            .Then([](QWidget* box) { qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click(); });
        {
            const OrdinaryPermissions ordinary; // the run's thread starts from this one
            QVERIFY(form.ClickWithChoice(CommandButton::Make, *TFormMain::OpenChoiceFor(OpenDialogKind::Sheet, {path})));
            QTRY_VERIFY(answers.AllUsed());
        }
        QCOMPARE(message, QString::fromUtf8("ファイルにアクセスできません"));
        QCOMPARE(shownCause.replace(u'\n', u' '), cause);
        QCOMPARE(seen, (QStringList{QString::fromUtf8("1\t見出し\t\t\t\t日本測地系\t見出し行: ここから日本測地系"),
                                    QString::fromUtf8("2\t失敗\t\ta\t\t日本測地系\t") + cause}));
    }

    // A line chosen in the list is the marker the map centres on; a marker clicked on the map is
    // the line chosen in the list. Lines without a place have no marker.
    void theMapAndTheListChooseTogether()
    {
        auto lines = std::make_shared<CreationLines>();
        const QPointF places[] = {{NAN, NAN}, {139.767125, 35.681236}, {139.745433, 35.658581}};
        for (const QPointF& place : places) {
            CreationLine& line = lines->emplace_back();
            line.line = static_cast<int64_t>(lines->size());
            line.result = std::isnan(place.x()) ? LineResult::Header : LineResult::Created;
            line.longitude = place.x();
            line.latitude = place.y();
        }
        PointListDialog list(nullptr, lines, "sheet.csv");
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        MapView* view = qobject_cast<MapPanel*>(list.Map())->View();

        list.List()->selectRow(1);
        QTRY_COMPARE(view->CenterLonLat().x(), places[1].x());
        QCOMPARE(view->CenterLonLat().y(), places[1].y());

        // The other point's pixel, from the middle of the map at a zoom that shows both.
        view->SetZoom(13);
        const double world = WorldPixels(view->Zoom());
        const QPointF offset = (UnitFromLonLat(places[2].x(), places[2].y()) -
                                UnitFromLonLat(places[1].x(), places[1].y())) * world;
        const QPoint pixel = (QPointF(view->width() / 2.0, view->height() / 2.0) + offset).toPoint();
        QVERIFY(view->rect().contains(pixel));
        QTest::mouseClick(view, Qt::LeftButton, {}, pixel);
        QTRY_COMPARE(list.List()->currentIndex().row(), 2);
    }
};

QTEST_MAIN(PointListTest)
#include "point_list_test.moc"
