// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of the main window whole in its place, whichever Japanese faces the machine has: run
// with the system's fonts and with fontconfig files of its own (tests/app/fonts/). Where
// KUROVANE_TEST_FACE is set, it names the Japanese face the window must have chosen.
#include "app_test_support.h"

#include "app/application.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>

using namespace kurovane;
using namespace kurovane::test;

namespace {

QString Widest(const QFontMetrics& metrics, const QStringList& texts)
{
    QString widest;
    for (const QString& text : texts)
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    return widest;
}

QString Overrun(const QString& name, const QFontMetrics& metrics, const QString& text, int room)
{
    return QString("%1: \"%2\" needs %3 pixels, has %4").arg(name, text).arg(metrics.horizontalAdvance(text)).arg(room);
}

} // namespace

class TextsFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareApplication(*qApp); }
    void init() { QFile::remove(SettingsFilePath()); }
    void cleanupTestCase() { init(); }

    void theFaceIsTheFirstPreferredThatFits()
    {
        const QString expected = qEnvironmentVariable("KUROVANE_TEST_FACE");
        if (expected.isEmpty())
            QSKIP("the system's own fonts: any face that fits will do");
        TFormMain form;
        QVERIFY2(form.font().families().contains(expected), qPrintable(form.font().families().join(", ")));
    }

    void labelsHoldTheirTextsOnOneLine_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("width");
        // Label8 is left out: it shows the mail domain in force, shortened to the room before "NO.".
        const std::pair<const char*, int> places[] = {
            {"Label1", 220}, {"Label2", 231}, {"Label3", 198}, {"Label9", 30}, {"Label10", 42}, {"Label12", 30},
            {"Label11", 30}, {"Label13", 30}, {"Label5", 30},  {"Label6", 18}, {"Label7", 30},  {"Label4", 18}};
        for (const auto& [name, width] : places)
            QTest::newRow(name) << QString(name) << width;
    }

    void labelsHoldTheirTextsOnOneLine()
    {
        QFETCH(QString, label);
        QFETCH(int, width);
        TFormMain form;
        auto* shown = Find<QLabel>(form, label.toUtf8().constData());
        const QFontMetrics metrics(shown->font());
        QVERIFY2(metrics.horizontalAdvance(shown->text()) <= width,
                 qPrintable(Overrun(label, metrics, shown->text(), width)));
        QCOMPARE(shown->width(), width);
        // A wrapped last word would make it taller than one line.
        QCOMPARE(shown->heightForWidth(width), shown->heightForWidth(4 * width));
    }

    // Each item as the closed list draws it, beside the arrow; the sound list with both models' items.
    void listItemsFitBesideTheArrow()
    {
        TFormMain form;
        auto* model = Find<QComboBox>(form, "ComboBoxT");
        for (const char* chosen : {"インターナビA", "アルパイン"}) {
            model->setCurrentIndex(model->findText(QString::fromUtf8(chosen)));
            emit model->activated(model->currentIndex());
            for (const char* name : {"ComboBoxT", "ComboBoxS", "ComboBoxD", "ComboBoxM", "ComboBoxNo"}) {
                auto* list = Find<QComboBox>(form, name);
                QStyleOptionComboBox option;
                option.initFrom(list);
                const int room = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, list).width() - 2;
                QStringList items;
                for (int i = 0; i < list->count(); ++i)
                    items << list->itemText(i);
                const QFontMetrics metrics(list->font());
                const QString widest = Widest(metrics, items);
                QVERIFY2(metrics.horizontalAdvance(widest) <= room, qPrintable(Overrun(name, metrics, widest, room)));
            }
        }
    }

    void checkBoxCaptionFitsBesideItsBox()
    {
        TFormMain form;
        auto* box = Find<QCheckBox>(form, "CheckBoxW");
        QStyleOptionButton option;
        option.initFrom(box);
        const int room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
        const QFontMetrics metrics(box->font());
        QVERIFY2(metrics.horizontalAdvance(box->text()) <= room,
                 qPrintable(Overrun("CheckBoxW", metrics, box->text(), room)));
    }
};

QTEST_MAIN(TextsFitTest)
#include "texts_fit_test.moc"
