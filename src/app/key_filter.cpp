// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/key_filter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace kurovane {

bool FormKeyPress(char32_t c)
{
    return c == 8 || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == '@' || (c >= 'A' && c <= 'Z') ||
           c == '_' || (c >= 'a' && c <= 'z');
}

bool EditIKeyPress(char32_t c)
{
    return c == 8 || (c >= '0' && c <= '9');
}

KeyFilter::KeyFilter(QWidget* window, QWidget* markField) : QObject(window), window_(window), markField_(markField)
{
}

QString KeyFilter::Filtered(const QString& text, QObject* receiver) const
{
    QString kept;
    for (char32_t c : text.toUcs4())
        if (FormKeyPress(c) && (receiver != markField_ || EditIKeyPress(c)))
            kept += QString::fromUcs4(&c, 1);
    return kept;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::InputMethod)
        return false;
    // Only controls that take characters as text: the fields, and the lists' type-to-select.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !window_->isAncestorOf(widget) ||
        !(qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget)))
        return false;

    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys that move the focus or delete are not characters.
        if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
            key->key() == Qt::Key_Delete)
            return false;
        return Filtered(key->text(), watched) != key->text();
    }

    // An input method's commit is text as well; composing text is not shown either.
    const auto* input = static_cast<QInputMethodEvent*>(event);
    const QString kept = Filtered(input->commitString(), watched);
    if (kept == input->commitString() && input->preeditString().isEmpty())
        return false;
    if (!kept.isEmpty()) {
        QInputMethodEvent cleaned;
        cleaned.setCommitString(kept, input->replacementStart(), input->replacementLength());
        QCoreApplication::sendEvent(watched, &cleaned);
    }
    return true;
}

} // namespace kurovane
