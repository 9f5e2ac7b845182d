// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/message_lines.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QStringList>

namespace kurovane {
namespace {

// Lines are folded near the width of 30 full-width characters: a described message fits whole.
constexpr int kFoldCharacters = 30;

bool IsSpace(QChar c)
{
    return c == u' ' || c == u'\u3000';
}

// Where the line may end before i: after 、 or 。, or at a space, which the break takes.
bool MayEndAt(const QString& line, qsizetype i)
{
    return IsSpace(line[i]) || (i > 0 && (line[i - 1] == u'、' || line[i - 1] == u'。'));
}

QString FoldLine(QString line, const QFontMetrics& metrics, int width)
{
    QStringList pieces;
    while (metrics.horizontalAdvance(line) > width) {
        // The last place whose piece fits, else the first place at all.
        qsizetype end = -1;
        for (qsizetype i = 1; i < line.size(); ++i) {
            if (!MayEndAt(line, i))
                continue;
            if (end > 0 && metrics.horizontalAdvance(line.left(i)) > width)
                break;
            end = i;
        }
        if (end <= 0)
            break;
        pieces << line.left(end);
        qsizetype next = end;
        while (next < line.size() && IsSpace(line[next]))
            ++next;
        line = line.mid(next);
    }
    pieces << line;
    return pieces.join(u'\n');
}

// The label's width with every line whole, as it would be unwrapped.
int UnwrappedWidth(QLabel& label)
{
    const bool wraps = label.wordWrap();
    label.setWordWrap(false);
    const int width = label.sizeHint().width();
    label.setWordWrap(wraps);
    return width;
}

} // namespace

QString FoldLines(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = FoldLine(line, metrics, width);
    return lines.join(u'\n');
}

void FitLines(QMessageBox& box)
{
    const QFontMetrics metrics(box.font());
    const int width = metrics.horizontalAdvance(u'\u3000') * kFoldCharacters;
    if (!box.informativeText().isEmpty())
        box.setInformativeText(FoldLines(box.informativeText(), metrics, width));
    // The message stays as it is written. The box decides the main label's wrapping each time it
    // lays itself out; a minimum width leaves nothing to wrap. The cause's label wraps no more.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        label->setMinimumWidth(UnwrappedWidth(*label));
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        label->setWordWrap(false);
        label->setMinimumWidth(UnwrappedWidth(*label));
    }
}

} // namespace kurovane
