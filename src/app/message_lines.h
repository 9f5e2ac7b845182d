// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes whose lines are laid out whole. Qt's box word-wraps its labels to a width of its
// own choosing, and Japanese text may break between any two characters, so a cause line came out
// as "サーバーが見つかりませ" and "ん". Here a long cause line is folded only where a reader expects
// it, and each label is kept as wide as its widest line.
#pragma once

class QFontMetrics;
class QMessageBox;
class QString;

namespace kurovane {

// The text with each line wider than width folded after 、 or 。 or in place of a space, as late
// as the line allows; a line with no such place, or none early enough, stays as wide as it must.
QString FoldLines(const QString& text, const QFontMetrics& metrics, int width);

// Folds the box's informative text (the cause) and keeps each label wide enough for its widest line.
void FitLines(QMessageBox& box);

} // namespace kurovane
