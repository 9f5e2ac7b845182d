// SPDX-License-Identifier: GPL-3.0-or-later
// The creation run from ButtonM: the sheet chosen in OpenDialogM, the files written, the folder
// recorded in the settings file, and the count report.
#include "app_test_support.h"

#include "app/application.h"
#include "io/folder_lock.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace kurovane;
using namespace kurovane::test;

namespace {

// What the window showed on the way through one creation run.
struct CreationSeen {
    QString dialogName, busyCaption, report, cause;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// A creation from ButtonM as a user makes it: file in folder chosen in the open dialog, the box at
// the end read and closed.
void CreateFrom(TFormMain& form, const QString& folder, const QString& file, CreationSeen& seen)
{
    ModalAnswers answers;
    answers
        .Then([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            seen.dialogName = dialog->objectName();
            dialog->setDirectory(folder);
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(file);
            static_cast<QDialog*>(dialog)->accept();
        })
        .Then([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            seen.report = box->text();
            seen.cause = box->informativeText();
            seen.icon = box->icon();
            seen.busyCaption = Find<QPushButton>(form, "ButtonM")->text();
            box->button(QMessageBox::Ok)->click();
        });
    QTest::mouseClick(Find<QPushButton>(form, "ButtonM"), Qt::LeftButton);
    QTRY_VERIFY(answers.AllUsed());
}

} // namespace

class CreationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareApplication(*qApp); }

    void createsFilesAndRecordsTheFolder()
    {
        QTemporaryDir dir;
        QFile sheet(dir.filePath("points.csv"));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write(Sjis("J経度,J緯度,名称\r\n139.45.12.3,35.39.29.1,東京タワー\r\n135.0,35.0,大阪\r\n"));
        sheet.close();
        WriteSettings("[Other]\r\nkeep=1\r\n");

        TFormMain form;
        form.show();
        CreationSeen seen;
        CreateFrom(form, dir.path(), "points.csv", seen);

        QCOMPARE(seen.dialogName, QString("OpenDialogM"));
        QCOMPARE(seen.report, QString::fromUtf8("2 個の位置情報ファイルを作成しました"));
        QCOMPARE(seen.busyCaption, QString::fromUtf8("作成中"));
        QCOMPARE(Find<QPushButton>(form, "ButtonM")->text(), QString::fromUtf8("作\u3000成"));
        QVERIFY(QFile::exists(dir.filePath("navdatdr/poix/data001.poix")));
        QVERIFY(QFile::exists(dir.filePath("navdatdr/poix/data002.poix")));
        const QByteArray settings = SettingsBytes();
        QVERIFY(settings.startsWith("[Other]\r\nkeep=1\r\n"));
        QVERIFY(settings.contains(Sjis("[Location]")));
        QVERIFY(settings.contains("DIR=" + QDir::toNativeSeparators(dir.path()).toUtf8()));
    }

    // A settings file that cannot be written (a folder stands in its place here, since root may write
    // anywhere) costs the folder record alone: the files are made and the report names the file.
    void createsFilesWhenTheSettingsFileCannotBeWritten()
    {
        QTemporaryDir dir;
        WriteFile(dir.filePath("points.csv"), "135.0,35.0,a\r\n");
        QFile::remove(SettingsFilePath());
        QVERIFY(QDir().mkpath(SettingsFilePath()));
        const auto removeFolder = qScopeGuard([] { QDir(SettingsFilePath()).removeRecursively(); });

        TFormMain form;
        form.show();
        CreationSeen seen;
        CreateFrom(form, dir.path(), "points.csv", seen);

        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.report, QString::fromUtf8("1 個の位置情報ファイルを作成しました\nフォルダーを設定ファイル ") +
                                 SettingsFilePath() + QString::fromUtf8(" に記録できませんでした"));
        QVERIFY(QFile::exists(dir.filePath("navdatdr/poix/data001.poix")));
    }

    // A GPS tool's GPX and a map service's KML, each chosen under its own entry of OpenDialogM.
    void createsFilesFromMapFiles()
    {
        const struct {
            const char* file;
            const char* filter;
            QByteArray bytes;
        } cases[] = {
            {"points.gpx", "GPXファイル",
             "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"><wpt lat=\"35.6\" lon=\"139.7\"><name>東京</name>"
             "</wpt><wpt lat=\"95\" lon=\"139\"/></gpx>"},
            {"points.kml", "KMLファイル",
             "<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document><Folder><Placemark><name>京都</name><Point>"
             "<coordinates>135.7,35.0</coordinates></Point></Placemark><Placemark><Point><coordinates>-1,2"
             "</coordinates></Point></Placemark></Folder></Document></kml>"},
        };
        for (const auto& c : cases) {
            QTemporaryDir dir;
            QFile file(dir.filePath(c.file));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
            file.close();

            TFormMain form;
            form.show();
            QString reportText;
            ModalAnswers answers;
            answers
                .Then([&](QWidget* modal) {
                    auto* dialog = qobject_cast<QFileDialog*>(modal);
                    QVERIFY(dialog);
                    // The described entry first, one per kind creation reads, then all of them.
                    QCOMPARE(dialog->nameFilters().join(u'|'),
                             QString::fromUtf8(
                                 "表計算ファイル(*.csv,*.xls) (*.csv *.xls)|エクセルファイル(*.xls) (*.xls)|"
                                 "CSVファイル(*.csv) (*.csv)|エクセルブック(*.xlsx) (*.xlsx)|"
                                 "OpenDocument スプレッドシート(*.ods) (*.ods)|GPXファイル(*.gpx) (*.gpx)|"
                                 "KMLファイル(*.kml,*.kmz) (*.kml *.kmz)|すべての表計算ファイル(*.csv,*.xls,*.xlsx,*.ods,"
                                 "*.gpx,*.kml,*.kmz) (*.csv *.xls *.xlsx *.ods *.gpx *.kml *.kmz)"));
                    const QStringList filters = dialog->nameFilters().filter(QString::fromUtf8(c.filter));
                    QCOMPARE(filters.size(), 1);
                    dialog->selectNameFilter(filters.front());
                    dialog->setDirectory(dir.path());
                    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(c.file);
                    static_cast<QDialog*>(dialog)->accept();
                })
                .Then([&](QWidget* modal) {
                    auto* box = qobject_cast<QMessageBox*>(modal);
                    QVERIFY(box);
                    reportText = box->text();
                    box->button(QMessageBox::Ok)->click();
                });
            QTest::mouseClick(Find<QPushButton>(form, "ButtonM"), Qt::LeftButton);
            QTRY_VERIFY(answers.AllUsed());
            QCOMPARE(reportText, QString::fromUtf8("1 個の位置情報ファイルを作成しました\n座標が使えない 1 個の地点を飛ばしました（詳細を参照）"));
            QVERIFY(QFile::exists(dir.filePath("navdatdr/poix/data001.poix")));
        }
    }

    // Another creation writing into the folder: this one says so in its box and writes nothing.
    void anotherCreationInTheFolderIsTold()
    {
        QTemporaryDir dir;
        WriteFile(dir.filePath("points.csv"), "135.0,35.0,a\r\n");
        const QString folder = dir.filePath("navdatdr/poix");
        QVERIFY(QDir().mkpath(folder));
        const FolderLock other(folder.toStdString());

        TFormMain form;
        form.show();
        CreationSeen seen;
        CreateFrom(form, dir.path(), "points.csv", seen);

        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.report, QString::fromUtf8("別の作成がこのフォルダーに書き込んでいます (終わってからやり直してください)"));
        QCOMPARE(seen.cause.replace(u'\n', u' '), QString::fromUtf8("フォルダー: ") + folder);
        QVERIFY(QDir(folder).isEmpty());
    }

    // A run takes the controls' values: the model's row, the sound's number whatever list shows it,
    // and for a list with nothing selected what a row then gets (the memo list: both memos).
    void theControlsGiveTheirValues()
    {
        WriteSettings("[Navi]\r\nTYPE=アルパイン\r\nSOUND=0\r\nDIST=200m\r\nMEMO=-1\r\n");
        TFormMain form;
        Find<QLineEdit>(form, "EditI")->setText("12");
        CreationChoices choices = form.CreationChoicesNow();
        QCOMPARE(choices.model, FindModel("アルパイン"));
        QCOMPARE(choices.mark.number, 12);
        QCOMPARE(choices.sound, std::optional<int>(0));
        QCOMPARE(choices.distance, std::optional<int>());
        QVERIFY(choices.memo == MemoChoice::Both);

        // The world-datum model keeps the Alpine list in view; nothing selected in the model list
        // leaves no model; an empty mark field is named by the row that needs it.
        Find<QComboBox>(form, "ComboBoxT")->setCurrentIndex(4);
        Find<QComboBox>(form, "ComboBoxS")->setCurrentIndex(4);
        Find<QComboBox>(form, "ComboBoxD")->setCurrentIndex(1);
        Find<QComboBox>(form, "ComboBoxM")->setCurrentIndex(1);
        QCOMPARE(form.CreationChoicesNow().model, FindModel("ＷＧＳ８４"));
        QCOMPARE(form.CreationChoicesNow().sound, std::optional<int>(5));
        QCOMPARE(form.CreationChoicesNow().distance, std::optional<int>(300));
        QVERIFY(form.CreationChoicesNow().memo == MemoChoice::Memo2);
        Find<QComboBox>(form, "ComboBoxT")->setCurrentIndex(-1);
        Find<QLineEdit>(form, "EditI")->clear();
        choices = form.CreationChoicesNow();
        QVERIFY(choices.model == nullptr);
        QCOMPARE(choices.mark.notANumber, std::optional<std::string>(""));
    }

    // The error box carries the cause under the message: the sheet, its line, what was wrong.
    void failureShowsItsCause()
    {
        QTemporaryDir dir;
        WriteFile(dir.filePath("bad.csv"), "135.0,35.0,a\r\n139x,35.0,b\r\n");

        TFormMain form;
        form.show();
        CreationSeen seen;
        CreateFrom(form, dir.path(), "bad.csv", seen);

        // The failure's own text, then the file made before it and where.
        QCOMPARE(seen.report, QString::fromUtf8("データの形式が異常です\n'139x' is not a valid floating point value\n"
                                            "失敗するまでに 1 個の位置情報ファイルを ") +
                              dir.filePath("navdatdr/poix") + QString::fromUtf8(" に作成しました"));
        // A long cause is folded at its spaces.
        QCOMPARE(seen.cause.replace(u'\n', u' '),
                 QString::fromUtf8("ファイル: ") + dir.filePath("bad.csv") + QString::fromUtf8(" の 2 行目: 経度が数ではありません"));
    }
};

QTEST_MAIN(CreationTest)
#include "creation_test.moc"
