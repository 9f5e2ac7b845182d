// The creation run from ButtonM: the sheet chosen in OpenDialogM, the files written, the folder
// recorded in the settings file, and the count report.
#include "app_test_support.h"

#include "app/application.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace kurovane;
using namespace kurovane::test;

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
        QString dialogName, reportText, busyCaption;
        ModalAnswers answers;
        answers
            .Then([&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                QVERIFY(dialog);
                dialogName = dialog->objectName();
                dialog->setDirectory(dir.path());
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText("points.csv");
                static_cast<QDialog*>(dialog)->accept();
            })
            .Then([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                QVERIFY(box);
                reportText = box->text();
                busyCaption = Find<QPushButton>(form, "ButtonM")->text();
                box->button(QMessageBox::Ok)->click();
            });
        QTest::mouseClick(Find<QPushButton>(form, "ButtonM"), Qt::LeftButton);
        QVERIFY(answers.AllUsed());

        QCOMPARE(dialogName, QString("OpenDialogM"));
        QCOMPARE(reportText, QString::fromUtf8("2 個の位置情報ファイルを作成しました"));
        QCOMPARE(busyCaption, QString::fromUtf8("作成中"));
        QCOMPARE(Find<QPushButton>(form, "ButtonM")->text(), QString::fromUtf8("作\u3000成"));
        QVERIFY(QFile::exists(dir.filePath("navdatdr/poix/data001.poix")));
        QVERIFY(QFile::exists(dir.filePath("navdatdr/poix/data002.poix")));
        const QByteArray settings = SettingsBytes();
        QVERIFY(settings.startsWith("[Other]\r\nkeep=1\r\n"));
        QVERIFY(settings.contains(Sjis("[Location]")));
        QVERIFY(settings.contains("DIR=" + QDir::toNativeSeparators(dir.path()).toUtf8()));
    }
};

QTEST_MAIN(CreationTest)
#include "creation_test.moc"
