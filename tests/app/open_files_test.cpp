// SPDX-License-Identifier: GPL-3.0-or-later
// Files given to the program at its start: each kind runs its command as if chosen in the open
// dialog; the save dialog still asks where the sheet goes.
#include "app_test_support.h"

#include "app/application.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace kurovane;
using namespace kurovane::test;

namespace {

const QString kData = KUROVANE_TEST_DATA;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ModalAnswers::Handler Box(QStringList& texts)
{
    return [&texts](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        texts << box->text();
        box->button(QMessageBox::Ok)->click();
    };
}

} // namespace

class OpenFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareApplication(*qApp); }
    void cleanupTestCase() { QFile::remove(SettingsFilePath()); }

    void eachKindRunsItsCommand()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(kData + "/poix/sheet.csv", dir.filePath("sheet.csv")));
        WriteSettings(kLoopbackMapSettings);
        TFormMain form;
        form.show();
        QStringList boxes;
        ModalAnswers answers;
        answers.Then(Box(boxes))
            .Then(SaveAs(dir.filePath("navi.csv")))
            .Then(Box(boxes))
            .Then(SaveAs(dir.filePath("poix.csv")))
            .Then(Box(boxes))
            .Then(AnswerPointList(true))
            .Then(Box(boxes));
        form.OpenFiles({kData + "/export/points.pmf", dir.filePath("notes.txt"), kData + "/poix/internavi_a.poix",
                        kData + "/export/more.pmf", dir.filePath("sheet.csv")});
        QTRY_VERIFY_WITH_TIMEOUT(answers.AllUsed(), 30000);

        QCOMPARE(boxes, QStringList({QString::fromUtf8("開くことのできないファイルです\n") + dir.filePath("notes.txt"),
                                     QString::fromUtf8("表計算ファイルへの変換を終了しました\n4 個の地点を書き出しました"),
                                     QString::fromUtf8("表計算ファイルへの変換を終了しました\n1 個の地点を書き出しました"),
                                     QString::fromUtf8("4 個の位置情報ファイルを作成しました\n"
                                                       "4 行は位置情報にしませんでした（詳細を参照）")}));
        // The two navi files in one run, in the order given, as the dialog would have listed them.
        QCOMPARE(ReadAll(dir.filePath("navi.csv")), ReadAll(kData + "/export/expected_tokyo.csv"));
        QCOMPARE(ReadAll(dir.filePath("poix.csv")).count("\r\n"), 2);
        QVERIFY(QFile::exists(dir.filePath("navdatdr/poix/data004.poix")));
    }
};

QTEST_MAIN(OpenFilesTest)
#include "open_files_test.moc"
