// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of mail: the settings of how mail reaches the server, their dialog, the
// password kept out of the settings file and the key filter, and a run that keeps moving while
// another command's dialog is open.
#include "app_test_support.h"
#include "smtp_test_server.h"

#include "app/application.h"
#include "kurovane_config.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace kurovane;
using namespace kurovane::test;

class MailWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareApplication(*qApp); }
    void init() { QFile::remove(SettingsFilePath()); }
    void cleanupTestCase() { init(); }

    void settingsLoadIntoTheDialogAndSaveWithoutThePassword()
    {
        WriteSettings("[Mail]\r\nFROM=a@b.jp\r\nTO=car\r\nSMTP=smtp.example.jp\r\nPORT=587\r\nSECURITY=StartTLS\r\n"
                      "USER=driver\r\nDOMAIN=navi.example.org\r\n");
        TFormMain form;
        QCOMPARE(Find<QLabel>(form, "Label8")->text(), QString("@navi.example.org"));
        QString typed;
        ModalAnswers answers;
        answers.Then([&](QWidget* modal) {
            QCOMPARE(modal->objectName(), QString("MailSettingsDialog"));
            QCOMPARE(Find<QSpinBox>(*modal, "SpinPort")->value(), 587);
            QCOMPARE(Find<QComboBox>(*modal, "ComboBoxSecurity")->currentIndex(), 1);
            QCOMPARE(Find<QLineEdit>(*modal, "EditUser")->text(), QString("driver"));
            // No keyring service in this test: the password is kept for the session only.
            QVERIFY(!Find<QCheckBox>(*modal, "CheckBoxKeyring")->isEnabled());
            // Any printable character, typed or committed: the window's key filter is not for it.
            auto* password = Find<QLineEdit>(*modal, "EditPassword");
            password->setFocus();
            TypeText(password, QString::fromUtf8("p@ss wörd#1,"));
            CommitText(password, QString::fromUtf8("鍵"));
            typed = password->text();
            // The usual port follows the encryption chosen.
            auto* security = Find<QComboBox>(*modal, "ComboBoxSecurity");
            security->setCurrentIndex(2);
            emit security->activated(2);
            Find<QLineEdit>(*modal, "EditDomain")->setText("carmail.example.jp");
            static_cast<QDialog*>(modal)->accept();
        });
        QTest::mouseClick(Find<QPushButton>(form, "ButtonO"), Qt::LeftButton);
        QTRY_VERIFY(answers.AllUsed());
        QCOMPARE(typed, QString::fromUtf8("p@ss wörd#1,鍵"));
        QCOMPARE(Find<QLabel>(form, "Label8")->text(), QString("@carmail.example.jp"));

        const MailChoices choices = form.MailChoicesNow();
        QCOMPARE(choices.transport.port, 465L);
        QVERIFY(choices.transport.security == MailSecurity::Tls);
        QCOMPARE(choices.transport.user, std::string("driver"));
        QCOMPARE(QString::fromStdString(choices.transport.password), QString::fromUtf8("p@ss wörd#1,鍵"));
        QCOMPARE(choices.transport.domain, std::string("carmail.example.jp"));

        QTest::mouseClick(Find<QPushButton>(form, "ButtonS"), Qt::LeftButton);
        const QByteArray saved = SettingsBytes();
        QVERIFY(saved.startsWith("[Mail]\r\nFROM=a@b.jp\r\nTO=car\r\nSMTP=smtp.example.jp\r\nPORT=465\r\n"
                                 "SECURITY=tls\r\nUSER=driver\r\nDOMAIN=carmail.example.jp\r\n[Conf]"));
        QVERIFY(!saved.contains("p@ss"));
    }

    void withoutTheNewKeysMailGoesAsBefore()
    {
        TFormMain form;
        QCOMPARE(Find<QLabel>(form, "Label8")->text(), QString("@" KUROVANE_NAVI_MAIL_DOMAIN));
        const MailChoices choices = form.MailChoicesNow();
        const MailTransport plain;
        QCOMPARE(choices.transport.port, 25L);
        QVERIFY(choices.transport.security == MailSecurity::None);
        QVERIFY(choices.transport.user.empty() && choices.transport.password.empty());
        QCOMPARE(choices.transport.domain, plain.domain);
        // Every described control keeps its place: the new button sits in the free room.
        auto* button = Find<QPushButton>(form, "ButtonO");
        for (const char* name : {"EditSmtp", "ComboBoxNo", "ButtonT", "Label4", "Label8"})
            QVERIFY2(!button->geometry().intersects(Find<QWidget>(form, name)->geometry()), name);
    }

    // Without DOMAIN the built-in example domain is in force: the error box says where to set the
    // real one, and no folder chooser opens; with a login, no password is asked for first.
    void theBuiltInDomainIsRefusedBeforeTheFolderChooser_data()
    {
        QTest::addColumn<QByteArray>("login");
        QTest::newRow("no login") << QByteArray();
        QTest::newRow("a login") << QByteArray("PORT=465\r\nSECURITY=tls\r\nUSER=driver\r\n");
    }

    void theBuiltInDomainIsRefusedBeforeTheFolderChooser()
    {
        QFETCH(QByteArray, login);
        WriteSettings("[Mail]\r\nFROM=driver@example.jp\r\nTO=navi01\r\nSMTP=mail.localhost\r\n" + login);
        TFormMain form;
        form.show();
        QString text, cause, next;
        ModalAnswers answers;
        answers
            .Then([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (!box) { // a password question
                    next = modal->objectName();
                    static_cast<QDialog*>(modal)->reject();
                    return;
                }
                QCOMPARE(box->icon(), QMessageBox::Critical);
                text = box->text();
                cause = box->informativeText();
                box->button(QMessageBox::Ok)->click();
            })
            .Then([&](QWidget* modal) { // a folder chooser would come here
                next = modal->objectName();
                static_cast<QDialog*>(modal)->reject();
            });
        // The click returns once every dialog it opened has closed.
        QTest::mouseClick(Find<QPushButton>(form, "ButtonT"), Qt::LeftButton);
        QCOMPARE(text, QString::fromUtf8("メールの設定が正しくありません"));
        // The box may fold the long cause line after its comma.
        cause.replace(QString::fromUtf8("、\n"), QString::fromUtf8("、"));
        QCOMPARE(cause, QString::fromUtf8("ナビのメールドメイン " KUROVANE_NAVI_MAIL_DOMAIN " は例示用で、メールは届きません\n"
                                          "「…」ボタンの「メール送信の設定」で指定してください"));
        QCOMPARE(next, QString());
    }

    void mailKeepsMovingUnderAnotherCommandsDialog()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("poix"));
        for (int n = 1; n <= 20; ++n) {
            QFile file(dir.filePath(QString("poix/data%1.poix").arg(n, 3, 10, QChar('0'))));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<poix/>");
        }
        SmtpTestServer server(std::filesystem::path(dir.filePath("server").toStdString()));
        WriteSettings("[Mail]\r\nFROM=driver@example.jp\r\nTO=navi01\r\nSMTP=mail.localhost\r\nPORT=" +
                      QByteArray::number(server.Port()) + "\r\nDOMAIN=navi.example.jp\r\n");

        TFormMain form;
        form.show();
        int atOpen = -1, atClose = -1;
        QString report;
        QTimer watch;
        ModalAnswers answers;
        answers
            .Then([&](QWidget* modal) {
                auto* folder = qobject_cast<QFileDialog*>(modal);
                QVERIFY(folder);
                folder->setDirectory(dir.filePath("poix"));
                static_cast<QDialog*>(folder)->accept();
                // While the first message moves: export's file dialog, modal, nested in the run.
                QTimer::singleShot(0, &form, [&] { QTest::mouseClick(Find<QPushButton>(form, "ButtonC"), Qt::LeftButton); });
            })
            .Then([&](QWidget* modal) {
                QCOMPARE(modal->objectName(), QString("OpenDialogC"));
                atOpen = server.MessageCount();
                // Left open until the whole range has arrived, or long past any stall.
                const auto opened = std::chrono::steady_clock::now();
                watch.setInterval(20);
                QObject::connect(&watch, &QTimer::timeout, modal, [&, modal, opened] {
                    if (server.MessageCount() < 20 && std::chrono::steady_clock::now() - opened < std::chrono::seconds(60))
                        return;
                    atClose = server.MessageCount();
                    watch.stop();
                    static_cast<QDialog*>(modal)->reject();
                });
                watch.start();
            })
            .Then([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                QVERIFY(box);
                report = box->text();
                box->button(QMessageBox::Ok)->click();
            });
        QTest::mouseClick(Find<QPushButton>(form, "ButtonT"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answers.AllUsed(), 90000);
        QCOMPARE(server.MessageCount(), 20);
        // The run was still going when the dialog opened, and the rest of the range arrived under it
        // (how many went before it opened depends on how fast the worker is).
        QVERIFY2(atOpen < 20 && atClose == 20, qPrintable(QString("%1 %2").arg(atOpen).arg(atClose)));
        QCOMPARE(report, QString::fromUtf8("20 個のメールを送信しました"));
        QCOMPARE(Find<QPushButton>(form, "ButtonT")->text(), QString::fromUtf8("送\u3000信"));
    }
};

QTEST_MAIN(MailWindowTest)
#include "mail_test.moc"
