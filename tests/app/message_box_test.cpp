// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes as laid out: each line of the message and of its cause whole, a long cause folded
// only after 、 or 。 or at a space.
#include "app/application.h"
#include "app/message_lines.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextLayout>

using namespace kurovane;

namespace {

// The lines the label's text takes at the label's width, wrapped as the label wraps.
QStringList LaidOutLines(const QLabel& label)
{
    QStringList lines;
    QTextOption option;
    // WrapAtWordBoundaryOrAnywhere may cut inside a word when no boundary fits, so a label that is
    // too narrow shows up here as extra lines. With NoWrap each paragraph gives one line whatever
    // the width.
    option.setWrapMode(label.wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // QTextLayout lays out one paragraph and does not break at a newline character, so the text is
    // split first.
    for (const QString& paragraph : label.text().split(u'\n')) {
        QTextLayout layout(paragraph, label.font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label.contentsRect().width());
            // The space at which a line wraps still belongs to that line's text; trimming keeps it
            // out of the comparison.
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    return lines;
}

// Every line break that is not in the original stands after 、 or 。, or where a space was.
bool FoldedOnlyAtBreaks(const QString& original, const QString& shown)
{
    // o walks the original while s walks the shown text. For "a b" shown as "a\nb", the a matches,
    // the break consumes the space, the b matches, and o ends at 3, the original's size.
    qsizetype o = 0;
    for (qsizetype s = 0; s < shown.size(); ++s) {
        // Equal characters are taken first, so a line break already in the original needs no
        // reason.
        if (o < original.size() && shown[s] == original[o]) {
            ++o;
            continue;
        }
        if (shown[s] != u'\n')
            return false;
        // A fold may replace a whole run of spaces, ideographic ones included, so the run is
        // skipped in the original.
        if (o < original.size() && (original[o] == u' ' || original[o] == u'\u3000')) {
            while (o < original.size() && (original[o] == u' ' || original[o] == u'\u3000'))
                ++o;
            continue;
        }
        // Here the fold consumed nothing, so the character before it decides. Testing o == 0 first
        // rejects a break before any text and keeps the index from going below zero.
        if (o == 0 || (original[o - 1] != u'、' && original[o - 1] != u'。'))
            return false;
    }
    // Text left over in the original means that the shown text lost its end.
    return o == original.size();
}

} // namespace

// Each data row becomes a critical box that is fitted, shown and then measured: a line that wraps
// on screen where its text has no break fails the row.
class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareApplication(*qApp); }

    void linesAreLaidOutWhole_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QStringList>("causeLines"); // empty: the cause as it is, one line
        // Values go in the order of the columns. Without lines, causeLines stays empty and no
        // exact fold is demanded; the places of the folds and the wholeness of the lines are still
        // checked.
        const auto add = [](const char* name, const char* message, const char* cause, QStringList lines = {}) {
            QTest::newRow(name) << QString::fromUtf8(message) << QString::fromUtf8(cause) << lines;
        };
        // The cause line seen split as "サーバーが見つかりませ" / "ん".
        add("mail server not found", "メールを送信できません", "サーバーが見つかりません");
        // The space before the bracket disappears in the fold, so neither expected line carries
        // it.
        add("mail port", "メールを送信できません", "サーバーと暗号化の手順が合いません (ポートと暗号化の設定を確かめてください)",
            {"サーバーと暗号化の手順が合いません", "(ポートと暗号化の設定を確かめてください)"});
        add("mail library", "メールを送信できません",
            "送信に使うライブラリ libcurl.so.4 を読み込めません (libcurl4 パッケージを確かめてください)");
        add("file in use", "ファイルは他のプロセスで使用されています", "");
        add("no waypoints", "GPXファイルにウェイポイントがありません\nルートとトラックは位置情報ファイルにできません", "");
        add("export cause", "変換に失敗しました", "ファイル: /home/driver/地点/ナビ.pmf の 12 行目: 経度が数ではありません");
        add("bad data", "データの形式が異常です\n'12.3.4.5x' is not a valid floating point value",
            "ファイル: /home/driver/地点一覧/オービス.csv の 1234 行目: 緯度が数ではありません");
        add("folded at 、 and 。", "ファイルを開けません",
            "エクセルブックとして読めません。保存し直して、もう一度開いてください",
            {"エクセルブックとして読めません。保存し直して、", "もう一度開いてください"});
        // This path has no space, 、 or 。, so any fold in it fails the check and it has to stay on
        // one line.
        add("unbreakable", "ファイルを開けません",
            "/home/driver/とても長い名前のフォルダー/さらに長い名前のフォルダー/地点データ一覧表.csv");
        add("report", "表計算ファイルへの変換を終了しました", "");
        add("long report", "4191 行から 4190 個の位置情報ファイルを作成したところで中止しました", "");
    }

    void linesAreLaidOutWhole()
    {
        QFETCH(QString, message);
        QFETCH(QString, cause);
        QFETCH(QStringList, causeLines);
        QMessageBox box(QMessageBox::Critical, "Kurovane", message, QMessageBox::Ok);
        box.setInformativeText(cause);
        // Both texts are set before the fitting, so it can take the message and the cause into
        // account.
        FitLines(box);
        box.show();
        // The label widths are measured only once the window is up and its layout has been
        // applied.
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        // These object names are the ones Qt itself gives the labels inside a QMessageBox.
        auto* label = box.findChild<QLabel*>("qt_msgbox_label");
        QCOMPARE(label->text(), message); // no described message is folded
        QCOMPARE(LaidOutLines(*label), message.split(u'\n'));
        // Qt makes no informative label for an empty text, so the test ends before looking one up.
        if (cause.isEmpty())
            return;
        auto* causeLabel = box.findChild<QLabel*>("qt_msgbox_informativelabel");
        QVERIFY(FoldedOnlyAtBreaks(cause, causeLabel->text()));
        // Equality means that wrapping adds no break beyond those written in the label's text.
        QCOMPARE(LaidOutLines(*causeLabel), causeLabel->text().split(u'\n'));
        if (!causeLines.isEmpty())
            QCOMPARE(causeLabel->text().split(u'\n'), causeLines);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
