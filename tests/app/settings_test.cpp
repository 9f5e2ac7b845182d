// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the window's options: the bytes written, the lines kept, and a save the system refuses.
#include "app_test_support.h"

#include "app/application.h"
#include "io/errors.h"
#include "settings/sheet_folder_record.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

using namespace kurovane;
using namespace kurovane::test;

// The tests share one piece of state, the file at SettingsFilePath(). A window reads it while
// being constructed and writes it on a click of ButtonS, so a test puts its content in place
// before making the TFormMain.
class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareApplication(*qApp); }
    void init()
    {
        // Tests may leave a folder, a FIFO or a plain file at this path. rmdir takes only an empty
        // folder and remove takes the other two, so both are tried and their failures ignored.
        QDir().rmdir(SettingsFilePath());
        QFile::remove(SettingsFilePath());
    }
    // init runs before each test but not after the last one, which leaves a folder at the path.
    void cleanupTestCase() { init(); }

    // init has removed the file, so the click writes the defaults alone, with CRLF line ends and
    // in Shift_JIS.
    void freshSaveWritesEveryKey()
    {
        TFormMain form;
        QTest::mouseClick(Find<QPushButton>(form, "ButtonS"), Qt::LeftButton);
        QCOMPARE(SettingsBytes(), Sjis("[Conf]\r\nWCNV=0\r\n"
                                       "[Navi]\r\nTYPE=インターナビA\r\nICON=0\r\nDIST=500m\r\nSOUND=0\r\nMEMO=0\r\n"
                                       "RT=おーびすせっきん\r\n"
                                       "[Mail]\r\nFROM=\r\nTO=\r\nSMTP=\r\n"));
    }

    // Known keys are replaced where they stand, keeping the spelling of "[navi]" and "type".
    // Missing keys join the end of their section, before its blank line, and missing sections go
    // to the end of the file. Both [Form] sections are dropped, while the comment, [Other], Extra
    // and the bare LF ends of [Location] survive.
    void saveThenLoadKeepsForeignLines()
    {
        WriteSettings("; kept comment\r\n[Other]\r\nKey=ｶﾅ value\r\n\r\n[Form]\r\nLeft=10\r\nTop=20\r\n"
                      "[navi]\r\ntype=アルパイン\r\nExtra=1\r\n\r\n[Location]\nDIR=/tmp/x\n[Form]\r\nWidth=3\r\n");
        {
            // The inner scope destroys this window before the bytes are compared and a second
            // window loads them.
            TFormMain form;
            Find<QCheckBox>(form, "CheckBoxW")->setChecked(true);
            auto* model = Find<QComboBox>(form, "ComboBoxT");
            model->setCurrentIndex(1);
            // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
            // the test emits it to act as one.
            emit model->activated(1);
            Find<QLineEdit>(form, "EditI")->setText("007");
            Find<QComboBox>(form, "ComboBoxD")->setCurrentIndex(0);
            Find<QComboBox>(form, "ComboBoxS")->setCurrentIndex(2);
            Find<QComboBox>(form, "ComboBoxM")->setCurrentIndex(2);
            Find<QLineEdit>(form, "EditFrom")->setText("a@b.jp");
            Find<QLineEdit>(form, "EditTo")->setText("car");
            Find<QLineEdit>(form, "EditSmtp")->setText("smtp.example.jp");
            QTest::mouseClick(Find<QPushButton>(form, "ButtonS"), Qt::LeftButton);
        }
        QCOMPARE(SettingsBytes(),
                 Sjis("; kept comment\r\n[Other]\r\nKey=ｶﾅ value\r\n\r\n"
                      "[navi]\r\ntype=インターナビB\r\nExtra=1\r\nICON=007\r\nDIST=100m\r\nSOUND=2\r\nMEMO=2\r\n"
                      "RT=おーびすせっきん\r\n\r\n"
                      "[Location]\nDIR=/tmp/x\n"
                      "[Conf]\r\nWCNV=1\r\n"
                      "[Mail]\r\nFROM=a@b.jp\r\nTO=car\r\nSMTP=smtp.example.jp\r\n"));

        TFormMain again;
        QVERIFY(Find<QCheckBox>(again, "CheckBoxW")->isChecked());
        QCOMPARE(Find<QComboBox>(again, "ComboBoxT")->currentIndex(), 1);
        // The number is saved as typed, ICON=007, and loses its leading zeros when loaded.
        QCOMPARE(Find<QLineEdit>(again, "EditI")->text(), QString("7"));
        QCOMPARE(Find<QComboBox>(again, "ComboBoxD")->currentText(), QString("100m"));
        // SOUND holds the index, not the label: SOUND=2 selects the entry whose text begins with
        // 3. DIST and TYPE hold the entry's text.
        QCOMPARE(Find<QComboBox>(again, "ComboBoxS")->currentText(), QString::fromUtf8("3:ベル音"));
        QCOMPARE(Find<QComboBox>(again, "ComboBoxM")->currentIndex(), 2);
        QCOMPARE(Find<QLineEdit>(again, "EditSmtp")->text(), QString("smtp.example.jp"));
        // The window's save leaves the folder record readable, even with its LF line ends.
        QCOMPARE(ReadSheetFolderRecord(SettingsFilePath().toStdString()), std::string("/tmp/x"));
    }

    // None of these four values matches an entry, so the boxes load with nothing selected. Keys
    // saved as text then become empty, and keys saved as an index become -1. The existing keys
    // keep their order, with ICON and RT added after them.
    void noSelectionSavesEmptyAndMinusOne()
    {
        WriteSettings("[Navi]\r\nTYPE=カーナビ\r\nDIST=200m\r\nSOUND=9\r\nMEMO=7\r\n");
        {
            TFormMain form;
            QTest::mouseClick(Find<QPushButton>(form, "ButtonS"), Qt::LeftButton);
        }
        QCOMPARE(SettingsBytes(), Sjis("[Navi]\r\nTYPE=\r\nDIST=\r\nSOUND=-1\r\nMEMO=-1\r\nICON=0\r\nRT=おーびすせっきん\r\n"
                                       "[Conf]\r\nWCNV=0\r\n[Mail]\r\nFROM=\r\nTO=\r\nSMTP=\r\n"));
    }

    void saveKeepsUnreadableContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("binary") << BinaryBytes();
        // The unclosed "[Navi" and the commented ";TYPE=x" look like settings but must not be
        // taken for them.
        QTest::newRow("garbage, no last line end") << QByteArray("]]][[[\n=\n==Navi\r\r\n\x1a[Navi\n;TYPE=x");
    }

    void saveKeepsUnreadableContent()
    {
        QFETCH(QByteArray, bytes);
        WriteSettingsBytes(bytes);
        TFormMain form;
        QTest::mouseClick(Find<QPushButton>(form, "ButtonS"), Qt::LeftButton);
        const QByteArray saved = SettingsBytes();
        // The old bytes must remain as an untouched prefix, and the defaults are written as new
        // sections after them.
        QVERIFY(saved.startsWith(bytes));
        QVERIFY(saved.contains(Sjis("\r\n[Navi]\r\nTYPE=インターナビA\r\n")));
    }

    void refusedSaveShowsTheErrorBox()
    {
        QVERIFY(QDir().mkdir(SettingsFilePath())); // a folder where the file should be
        TFormMain form;
        // The handler copies what it sees into these variables, because the box is closed by the
        // time the checks run.
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        ModalAnswers answers;
        // The answer is registered before the click, so it is ready when the modal box appears;
        // accept() then closes the box.
        answers.Then([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            box->accept();
        });
        QTest::mouseClick(Find<QPushButton>(form, "ButtonS"), Qt::LeftButton);
        // Events keep running until the handler has been used, so the copied values are set before
        // they are compared.
        QTRY_VERIFY(answers.AllUsed());
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(title, QString("Kurovane"));
        QVERIFY(text.contains(SettingsFilePath()));
    }

    // A FIFO in the settings file's place would block the start for ever: it is never opened, and
    // the window starts with the defaults.
    void fifoInPlaceOfTheFileGivesTheDefaults()
    {
        // encodeName turns the path into the bytes the system call takes. Opening a FIFO for
        // reading waits for a writer, so a constructor that did so would hang the test on the next
        // line.
        QVERIFY(::mkfifo(QFile::encodeName(SettingsFilePath()).constData(), 0600) == 0);
        TFormMain form;
        QCOMPARE(Find<QComboBox>(form, "ComboBoxT")->currentText(), QString::fromUtf8("インターナビA"));
        QCOMPARE(Find<QComboBox>(form, "ComboBoxD")->currentText(), QString("500m"));
        // Starting the window must also leave the FIFO in place, not replace it with a regular
        // file.
        QVERIFY(QFileInfo(SettingsFilePath()).exists() && !QFileInfo(SettingsFilePath()).isFile());
    }

    void sheetFolderRecord()
    {
        // The window's settings file, where creation runs record their sheet's folder.
        WriteSettings("[Navi]\r\nTYPE=アルパイン\r\n");
        const std::string folder = "/tmp/地図 2";
        WriteSheetFolderRecord(SettingsFilePath().toStdString(), folder);
        // The record adds its own section at the end and leaves [Navi] as it was. This folder fits
        // Shift_JIS, so DIR alone is written.
        QCOMPARE(SettingsBytes(), Sjis("[Navi]\r\nTYPE=アルパイン\r\n[Location]\r\nDIR=/tmp/地図 2\r\n"));
        QCOMPARE(ReadSheetFolderRecord(SettingsFilePath().toStdString()), folder);

        // A name Shift_JIS cannot hold is kept whole beside the described key, which older
        // copies still read; a later record that fits drops it again.
        const std::string cafe = "/tmp/café/시트";
        WriteSheetFolderRecord(SettingsFilePath().toStdString(), cafe);
        QCOMPARE(ReadSheetFolderRecord(SettingsFilePath().toStdString()), cafe);
        QVERIFY(SettingsBytes().contains("DIR=/tmp/caf?/??\r\n"));
        // DIRU8 holds the same path as percent-encoded UTF-8, where é is the bytes C3 A9.
        QVERIFY(SettingsBytes().contains("DIRU8=/tmp/caf%C3%A9/%EC%8B%9C%ED%8A%B8\r\n"));
        WriteSettings("[Location]\r\nDIR=/tmp/older\r\nDIRU8=/tmp/caf%C3%A9\r\n"); // DIR written by an older copy
        // The two keys now name different folders, and the plain DIR wins.
        QCOMPARE(ReadSheetFolderRecord(SettingsFilePath().toStdString()), std::string("/tmp/older"));
        WriteSheetFolderRecord(SettingsFilePath().toStdString(), folder);
        // Recording a folder that fits removes DIRU8, so no stale name stays beside the new DIR.
        QVERIFY(!SettingsBytes().contains("DIRU8"));

        // mkdir fails while a file has the name, so the file goes first.
        QFile::remove(SettingsFilePath());
        QVERIFY(QDir().mkdir(SettingsFilePath()));
        // With a folder in the file's place the record cannot be written, and the caller learns of
        // it through a FileError.
        QVERIFY_THROWS_EXCEPTION(FileError, WriteSheetFolderRecord(SettingsFilePath().toStdString(), folder));
    }
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
