// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as it starts from a settings file, and as the user changes the model, types
// and steps the mark.
#include "app_test_support.h"

#include "app/application.h"
#include "kurovane_config.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kurovane;
using namespace kurovane::test;

namespace {

// Drives the main window through its child widgets, found by object name, and checks what they
// then show. Each test builds its own TFormMain after init() has removed the settings file, so a
// test that needs settings writes them before it constructs the form. The helpers turn a list's
// selection and the enabled controls into strings that the data tables can hold, and play the
// user's choice of a model. Dialogs run inside the press that opens them, so their answers are
// queued in ModalAnswers beforehand. The last test keeps an export unfinished through
// WaitingExport to see the window at work during a run.
QString SelectedText(QComboBox* list)
{
    // No selection reads as an empty string, which the rows with an unknown model, sound or
    // distance expect.
    return list->currentIndex() < 0 ? QString() : list->currentText();
}

// The enabled option controls and ButtonT as letters: I EditI, S ComboBoxS, D ComboBoxD,
// M ComboBoxM, U UpDownI, T ButtonT.
QString EnabledControls(QWidget& form)
{
    QString letters;
    // The order here fixes the order of the letters in the result, so expected strings must follow
    // it: "MU" means that EditI, ComboBoxS, ComboBoxD and ButtonT are disabled.
    const std::pair<const char*, char> controls[] = {{"EditI", 'I'},     {"ComboBoxS", 'S'}, {"ComboBoxD", 'D'},
                                                     {"ComboBoxM", 'M'}, {"UpDownI", 'U'},   {"ButtonT", 'T'}};
    for (const auto& [name, letter] : controls)
        if (Find<QWidget>(form, name)->isEnabled())
            letters += QChar(letter);
    return letters;
}

// The model is the item's whole text in UTF-8. A text that is not in the list gives index -1,
// which leaves the list without a selection.
void ChooseModel(QWidget& form, const char* model)
{
    auto* list = Find<QComboBox>(form, "ComboBoxT");
    const int index = list->findText(QString::fromUtf8(model));
    list->setCurrentIndex(index);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand here.
    emit list->activated(index);
}

} // namespace

namespace {

// An export of one navi file into a FIFO: the run goes on until the test reads the sheet.
struct WaitingExport {
    // Must stay before sheet, whose initializer takes its path from dir. Members are destroyed in
    // reverse order, so the directory also outlives the FIFO.
    QTemporaryDir dir;
    SheetFifo sheet{dir.filePath("sheet.csv")};
    ModalAnswers answers;

    // The save dialog answered, the overwrite of the FIFO allowed; true once the run waits.
    bool Start(TFormMain& form)
    {
        WriteFile(dir.filePath("a.pmf"), NaviRecord("a"));
        // Both answers are queued before the click, in the order the dialogs come: first the save
        // dialog, then the overwrite question, asked because the FIFO already exists under the
        // chosen name.
        answers.Then(SaveAs(dir.filePath("sheet.csv"))).Then(Answer(QMessageBox::Ok));
        // The order of the operands matters: the click starts the run, then both dialogs must have
        // been answered, and only then does Running tell whether the export is still waiting.
        // Without a reader a FIFO holds up its writer, so the run cannot finish by itself.
        return form.ClickWithChoice(CommandButton::Convert, {{dir.filePath("a.pmf").toStdString()}, FileKindId::Navi}) &&
               answers.AllUsed() && form.Running(CommandButton::Convert);
    }
};

} // namespace

// Qt Test calls the private slots. A slot whose name ends in _data fills a table, and the slot of
// the same name without the ending then runs once for each row.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareApplication(*qApp); }
    // Runs before each test and again before each row of a table, so settings written by one row,
    // or saved by Alt+S, do not reach the next.
    void init() { QFile::remove(SettingsFilePath()); }
    void cleanupTestCase() { QFile::remove(SettingsFilePath()); }

    void startsWithoutSettingsFile()
    {
        TFormMain form;
        QCOMPARE(form.windowTitle(), QString("Kurovane  1.33"));
        QCOMPARE(form.size(), QSize(385, 420));
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(Find<QComboBox>(form, "ComboBoxT")->count(), 5);
        QCOMPARE(Find<QComboBox>(form, "ComboBoxNo")->currentText(), QString(" 1 -  20"));
        // The compiler joins "@" and the macro into one literal, so the expected text follows the
        // mail domain the build was configured with.
        QCOMPARE(Find<QLabel>(form, "Label8")->text(), QString("@" KUROVANE_NAVI_MAIL_DOMAIN));
        QCOMPARE(Find<QPushButton>(form, "ButtonE")->text(), QString::fromUtf8("終\u3000了"));
        // The reading text is held in Shift_JIS and is converted before it is compared.
        QCOMPARE(QString::fromStdString(SjisToUtf8(form.ReadingText())), QString::fromUtf8("おーびすせっきん"));
    }

    // The count is exact, so adding or dropping an icon size means changing this test too.
    void carriesTheIconFromTitleBarToSwitcherOnceShown()
    {
        TFormMain form;
        form.show();
        const QList<QSize> sizes = form.windowIcon().availableSizes();
        QCOMPARE(sizes.size(), 6);
        QVERIFY(sizes.contains(QSize(16, 16)));
        QVERIFY(sizes.contains(QSize(128, 128)));
    }

    // Each row gives a settings file and the state the window must start in. Values are streamed
    // in the order of the columns; empty settings mean that no file is written, and memo is a list
    // index in which -1 means no selection.
    void startUpStates_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<int>("soundItems");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<int>("memo");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("from");

        const QString internaviFirst = QString::fromUtf8("1:「マーク周辺です」");
        QTest::newRow("no file") << QByteArray() << false << QString::fromUtf8("インターナビA") << internaviFirst
                                 << 6 << "0" << "500m" << 0 << "ISDMUT" << "";
        // SOUND is an index from 0, while the item texts carry numbers of their own: 4 selects
        // "5:ピンポーン", the last of the Alpine list's 5 items. ButtonT is disabled for this model.
        QTest::newRow("alpine, sound 4")
            << QByteArray("[Navi]\r\nTYPE=アルパイン\r\nSOUND=4\r\n") << false << QString::fromUtf8("アルパイン")
            << QString::fromUtf8("5:ピンポーン") << 5 << "0" << "500m" << 0 << "ISDMU" << "";
        // Started with this model, the window has the list of 6 sounds, so index 5 is still valid.
        // Only the memo list and the arrows stay enabled.
        QTest::newRow("wgs84, sound 5")
            << QByteArray("[Navi]\r\nTYPE=ＷＧＳ８４\r\nSOUND=5\r\n") << false << QString::fromUtf8("ＷＧＳ８４")
            << QString::fromUtf8("6:名称読み上げ") << 6 << "0" << "500m" << 0 << "MU" << "";
        // An unknown model leaves the model list without a selection and the controls enabled as
        // for ＷＧＳ８４, while the other settings take their defaults.
        QTest::newRow("unknown model") << QByteArray("[Navi]\r\nTYPE=カーナビ\r\n") << false << QString()
                                       << internaviFirst << 6 << "0" << "500m" << 0 << "MU" << "";
        // SOUND=9 is a number but no index of the 6 items, so nothing is selected. It is not
        // replaced by the first item, as a value that is no number is.
        QTest::newRow("sound beyond the list, memo -1")
            << QByteArray("[Navi]\r\nSOUND=9\r\nMEMO=-1\r\n") << false << QString::fromUtf8("インターナビA")
            << QString() << 6 << "0" << "500m" << -1 << "ISDMUT" << "";
        // Any WCNV other than 0 need not be 1 to check the box: 2 does as well. 0x3 is read as
        // hexadecimal and selects index 3, 200m selects no distance, and 007 is shown as 7.
        QTest::newRow("wcnv 2, hex sound, distance 200m")
            << QByteArray("[Conf]\r\nWCNV=2\r\n[Navi]\r\nSOUND=0x3\r\nDIST=200m\r\nICON=007\r\n") << true
            << QString::fromUtf8("インターナビA") << QString::fromUtf8("4:ピンポン") << 6 << "7" << "" << 0
            << "ISDMUT" << "";
        // A value that does not read as a whole number counts as missing: the box stays unchecked,
        // and sound, memo and mark are 0.
        QTest::newRow("values of the wrong kind")
            << QByteArray("[Conf]\r\nWCNV=abc\r\n[Navi]\r\nSOUND=two\r\nMEMO=1.5\r\nICON=abc\r\n") << false
            << QString::fromUtf8("インターナビA") << internaviFirst << 6 << "0" << "500m" << 0 << "ISDMUT" << "";
        // Section and key names match in any case, and blanks around the key and the value are
        // dropped. The mark 300 is brought down to 255, the top of its range.
        QTest::newRow("mark out of range, names in any case")
            << QByteArray("[navi]\r\nicon = 300\r\nmemo=2\r\n[MAIL]\r\nFrom= me@example.jp \r\n") << false
            << QString::fromUtf8("インターナビA") << internaviFirst << 6 << "255" << "500m" << 2 << "ISDMUT"
            << "me@example.jp";
        QTest::newRow("empty mark; a second section is not read")
            << QByteArray("[Navi]\r\nICON=\r\n[Navi]\r\nICON=-4\r\n") << false << QString::fromUtf8("インターナビA")
            << internaviFirst << 6 << "0" << "500m" << 0 << "ISDMUT" << "";
        // The second [Navi] section is not merged into the first: its DIST=100m is ignored
        // although the first has no DIST, so the distance stays at 500m.
        QTest::newRow("duplicate sections and keys: the first counts")
            << QByteArray("[Navi]\r\nTYPE=インターナビB\r\nTYPE=アルパイン\r\n[Navi]\r\nTYPE=ＷＧＳ８４\r\nDIST=100m\r\n")
            << false << QString::fromUtf8("インターナビB") << internaviFirst << 6 << "0" << "500m" << 0 << "ISDMUT"
            << "";
    }

    void startUpStates()
    {
        QFETCH(QByteArray, settings);
        // The file has to exist before the form is constructed, since the checks read the state
        // straight after construction.
        if (!settings.isEmpty())
            WriteSettings(settings);
        TFormMain form;
        QTEST(Find<QCheckBox>(form, "CheckBoxW")->isChecked(), "checked");
        QTEST(SelectedText(Find<QComboBox>(form, "ComboBoxT")), "model");
        QTEST(SelectedText(Find<QComboBox>(form, "ComboBoxS")), "sound");
        QTEST(Find<QComboBox>(form, "ComboBoxS")->count(), "soundItems");
        QTEST(Find<QLineEdit>(form, "EditI")->text(), "mark");
        QTEST(SelectedText(Find<QComboBox>(form, "ComboBoxD")), "distance");
        QTEST(Find<QComboBox>(form, "ComboBoxM")->currentIndex(), "memo");
        QTEST(EnabledControls(form), "enabled");
        QTEST(Find<QLineEdit>(form, "EditFrom")->text(), "from");
    }

    // A key that is present but empty differs from a missing one: without a settings file the
    // reading text is おーびすせっきん, here it must stay empty.
    void emptyReadingTextIsKept()
    {
        WriteSettings("[Navi]\r\nRT=\r\n");
        TFormMain form;
        QCOMPARE(form.ReadingText(), std::string());
    }

    void garbageAndBinaryFilesGiveDefaults_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("binary") << BinaryBytes();
        QTest::newRow("garbage") << QByteArray("]]][[[\n=\n==Navi\n[\nTYPE\r\r\n\x1a[Navi\n;TYPE=x\n");
        // 8 << 20 is 8388608 bytes, all on one line with no section and no line end.
        QTest::newRow("huge") << QByteArray(8 << 20, 'x');
    }

    void garbageAndBinaryFilesGiveDefaults()
    {
        QFETCH(QByteArray, bytes);
        WriteSettingsBytes(bytes);
        TFormMain form;
        // The same model, first sound and enabled controls as in a start without a settings file.
        QCOMPARE(SelectedText(Find<QComboBox>(form, "ComboBoxT")), QString::fromUtf8("インターナビA"));
        QCOMPARE(Find<QComboBox>(form, "ComboBoxS")->currentIndex(), 0);
        QCOMPARE(EnabledControls(form), QString("ISDMUT"));
    }

    void modelChanges_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("enabled");
        // ＷＧＳ８４ does not fill the sound list anew, so its items depend on the model chosen before:
        // index 3 still reads as the Alpine item.
        QTest::newRow("alpine to wgs84 keeps the alpine list")
            << QString::fromUtf8("アルパイン") << 3 << QString::fromUtf8("ＷＧＳ８４") << QString::fromUtf8("4:ご注意下さい")
            << "MU";
        // Index 5 is the last of the 6 internavi sounds, but the Alpine list ends at index 4, so
        // the selection falls back to "0:音声OFF".
        QTest::newRow("position 5 beyond the alpine list")
            << QString::fromUtf8("インターナビA") << 5 << QString::fromUtf8("アルパイン") << QString::fromUtf8("0:音声OFF")
            << "ISDMU";
        // An index that both lists have is kept, and only the text under it changes.
        QTest::newRow("position 2 stays") << QString::fromUtf8("インターナビB") << 2 << QString::fromUtf8("アルパイン")
                                          << QString::fromUtf8("3:ベル音") << "ISDMU";
        QTest::newRow("back to internavi") << QString::fromUtf8("ＷＧＳ８４") << 1 << QString::fromUtf8("インターナビC")
                                           << QString::fromUtf8("2:接近音声OFF") << "ISDMUT";
    }

    void modelChanges()
    {
        QFETCH(QString, from);
        QFETCH(int, position);
        QFETCH(QString, to);
        TFormMain form;
        ChooseModel(form, from.toUtf8().constData());
        // Set after the first model and before the second, because the index counts in the list
        // that the first model leaves behind.
        Find<QComboBox>(form, "ComboBoxS")->setCurrentIndex(position);
        ChooseModel(form, to.toUtf8().constData());
        QTEST(SelectedText(Find<QComboBox>(form, "ComboBoxS")), "sound");
        QTEST(EnabledControls(form), "enabled");
    }

    // Text reaches a field in two ways, as typed keys and as committed text, and both must be
    // filtered alike. A row normally fills one of the two columns and leaves the other empty.
    void keyFilters_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("address characters pass") << "EditFrom" << "Me_1.x-y@Z" << "" << "Me_1.x-y@Z";
        QTest::newRow("#, blank, comma, control characters") << "EditSmtp" << "a#b c,d\r\t\x1b" << "" << "abcd";
        QTest::newRow("Japanese typed") << "EditTo" << QString::fromUtf8("日本ｶﾅ") << "" << "";
        QTest::newRow("Japanese committed") << "EditTo" << "" << QString::fromUtf8("にほん") << "";
        // The full-width ＠ is dropped like the kana, since only the ASCII sign is allowed: あa＠b
        // leaves ab.
        QTest::newRow("committed mixture keeps the allowed part")
            << "EditFrom" << "" << QString::fromUtf8("あa＠b") << "ab";
        QTest::newRow("mark takes digits only") << "EditI" << "1a-2" << "" << "12";
        // A full-width １ does not count as a digit here, so only the 2 is left.
        QTest::newRow("mark committed") << "EditI" << "" << QString::fromUtf8("１2x") << "2";
        QTest::newRow("mark three characters at most") << "EditI" << "1234" << "" << "123";
    }

    void keyFilters()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, committed);
        TFormMain form;
        auto* edit = Find<QLineEdit>(form, field.toUtf8().constData());
        // The mark field starts with a 0 in it, which would otherwise stand among the expected
        // characters.
        edit->clear();
        TypeText(edit, typed);
        if (!committed.isEmpty())
            CommitText(edit, committed);
        QTEST(edit->text(), "expected");
    }

    // Backspace is no digit, yet the filter of the mark field has to let it through.
    void backspaceStillWorks()
    {
        TFormMain form;
        auto* edit = Find<QLineEdit>(form, "EditI");
        edit->setText("12");
        edit->setCursorPosition(2);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QString("1"));
    }

    void tabReachesOnlyTheMailFields()
    {
        TFormMain form;
        form.show();
        // Focus and Tab need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget* from = Find<QWidget>(form, "EditFrom");
        from->setFocus();
        QStringList visited;
        // Three steps from EditFrom lead back to it, which shows that no other control lies in the
        // chain. Each key goes to the widget that has the focus by then.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, QStringList({"EditTo", "EditSmtp", "EditFrom"}));
    }

    // Alt and a command's letter press its button wherever the focus is, a mail field included,
    // and the captions stay as they are.
    void altKeysPressTheCommandButtons_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("opened"); // the dialog the press opened; none for ButtonS
        QTest::newRow("Alt+C: the export's open dialog") << int(Qt::Key_C) << "OpenDialogC";
        QTest::newRow("Alt+M: the creation's open dialog") << int(Qt::Key_M) << "OpenDialogM";
        QTest::newRow("Alt+T: the mail's check of empty fields") << int(Qt::Key_T) << "QMessageBox";
        QTest::newRow("Alt+S: the settings saved") << int(Qt::Key_S) << "";
    }

    void altKeysPressTheCommandButtons()
    {
        QFETCH(int, key);
        TFormMain form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* from = Find<QLineEdit>(form, "EditFrom");
        from->setFocus();
        // Stays empty when the press opens no dialog, as the row for ButtonS expects.
        QString opened;
        ModalAnswers answers;
        answers.Then([&](QWidget* modal) {
            // A dialog without an object name is told by its class, which is how the mail's
            // message box is recognized.
            opened = modal->objectName().isEmpty() ? modal->metaObject()->className() : modal->objectName();
            // The key press returns only after the dialog has closed.
            modal->close();
        });
        QTest::keyClick(from, Qt::Key(key), Qt::AltModifier);
        // A dialog runs inside the press, and is answered there.
        QTEST(opened, "opened");
        // The letter must not be typed into the field that has the focus.
        QCOMPARE(from->text(), QString());
        QCOMPARE(QFile::exists(SettingsFilePath()), key == Qt::Key_S);
        QStringList captions;
        for (const char* name : {"ButtonC", "ButtonM", "ButtonT", "ButtonS"})
            captions << Find<QPushButton>(form, name)->text();
        // A shortcut set by an ampersand in the caption would show up in text(), so this also
        // keeps the shortcuts out of the captions.
        QCOMPARE(captions, QStringList({QString::fromUtf8("変\u3000換"), QString::fromUtf8("作\u3000成"),
                                        QString::fromUtf8("送\u3000信"), QString::fromUtf8("設定保存")}));
    }

    // Plain letters, Esc and the editing keys stay the field's.
    void editingKeysKeepTheirMeaning()
    {
        TFormMain form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto* from = Find<QLineEdit>(form, "EditFrom");
        from->setFocus();
        // These are the letters of the four commands, here without Alt.
        QTest::keyClicks(from, "cmts");
        QTest::keyClick(from, Qt::Key_Escape);
        QCOMPARE(from->text(), QString("cmts"));
        QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
        // The cut fills the clipboard for the two pastes below; undo then takes back only the
        // second of them, so cmtscmts becomes cmts.
        QTest::keyClick(from, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(from->text(), QString());
        QTest::keyClick(from, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(from, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(from->text(), QString("cmtscmts"));
        QTest::keyClick(from, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(from->text(), QString("cmts"));
        QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(from, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("cmts"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void arrowsWrap_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QString>("expected");
        // The mark runs from 0 to 255 and wraps at both ends. The result is written without
        // leading zeros, so 007 becomes 8. An empty field counts from the last position, here the
        // 0 of a new window, and gives 1.
        QTest::newRow("255 up") << "255" << "UpDownIUp" << "0";
        QTest::newRow("0 down") << "0" << "UpDownIDown" << "255";
        QTest::newRow("007 up") << "007" << "UpDownIUp" << "8";
        QTest::newRow("cleared field keeps the last position") << "" << "UpDownIUp" << "1";
    }

    void arrowsWrap()
    {
        QFETCH(QString, start);
        QFETCH(QString, arrow);
        TFormMain form;
        Find<QLineEdit>(form, "EditI")->setText(start);
        QTest::mouseClick(Find<QToolButton>(form, arrow.toUtf8().constData()), Qt::LeftButton);
        QTEST(Find<QLineEdit>(form, "EditI")->text(), "expected");
    }

    void markFieldHoldsNoMoreThan255()
    {
        TFormMain form;
        auto* edit = Find<QLineEdit>(form, "EditI");
        // A key that would bring the value above 255 is refused and the text before it stays: 300
        // stops at 30 and 999 at 99, while 255 fits.
        for (auto [typed, kept] : {std::pair{"300", "30"}, {"255", "255"}, {"999", "99"}}) {
            edit->clear();
            QTest::keyClicks(edit, typed);
            QCOMPARE(edit->text(), QString(kept));
        }
    }

    // The window thread only draws and takes input while a run goes, here one that waits for the
    // reader of its sheet for as long as the test likes; a close waits for the run's end.
    void theWindowAnswersWhileARunGoesAndClosesAfterIt()
    {
        TFormMain form;
        form.show();
        WaitingExport run;
        QVERIFY(run.Start(form));

        bool fired = false;
        // A timer of 0 ms fires only when the event loop runs, so it shows that the window thread
        // is not held up by the export.
        QTimer::singleShot(0, &form, [&] { fired = true; });
        QTRY_VERIFY(fired);
        auto* from = Find<QLineEdit>(form, "EditFrom");
        TypeText(from, "driver@example.jp");
        QCOMPARE(from->text(), QString("driver@example.jp"));
        auto* model = Find<QComboBox>(form, "ComboBoxT");
        model->setCurrentIndex(3);
        emit model->activated(3);
        QVERIFY(!Find<QPushButton>(form, "ButtonT")->isEnabled()); // the Alpine model mails nothing
        QCOMPARE(Find<QPushButton>(form, "ButtonC")->text(), QString::fromUtf8("変換中"));
        QVERIFY(!Find<QPushButton>(form, "ButtonC")->isEnabled());
        // Asks for the close during the run. qWait then lets pending events through, so the checks
        // below would see a window that closed too early.
        QTest::mouseClick(Find<QPushButton>(form, "ButtonE"), Qt::LeftButton);
        QTest::qWait(0);
        QVERIFY(form.isVisible());
        QVERIFY(form.Running(CommandButton::Convert));

        QString report, captionDuringReport;
        // Queued before the FIFO is opened, since the report comes up once the run can finish.
        // QVERIFY in here leaves only the lambda, not the test.
        run.answers.Then([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            report = box->text();
            // Read while the report is open: the button gets its usual caption back only after the
            // report is answered.
            captionDuringReport = Find<QPushButton>(form, "ButtonC")->text();
            box->button(QMessageBox::Ok)->click();
        });
        // Opening the reading end lets the waiting export write.
        run.sheet.Open();
        // Read is repeated until it returns false. QTRY_VERIFY runs the event loop between the
        // calls, so the report can be shown and answered meanwhile.
        QTRY_VERIFY(!run.sheet.Read(4096));
        // The close asked for earlier takes effect now, without a second click.
        QTRY_VERIFY(!form.isVisible());
        QVERIFY(run.answers.AllUsed());
        QCOMPARE(report, QString::fromUtf8("表計算ファイルへの変換を終了しました\n1 個の地点を書き出しました"));
        QCOMPARE(captionDuringReport, QString::fromUtf8("変換中"));
        QCOMPARE(Find<QPushButton>(form, "ButtonC")->text(), QString::fromUtf8("変\u3000換"));
        QVERIFY(run.sheet.bytes.endsWith(")\"\r\n"));
    }
};

// The class is defined in this source file and not in a header, so moc's output has to be included
// after it.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
