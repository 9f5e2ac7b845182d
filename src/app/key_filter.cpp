// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/key_filter.h"
#include "ui/key_rules.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace kurovane {

KeyFilter::KeyFilter(QWidget* window, QWidget* markField) : QObject(window), window_(window), markField_(markField)
{
}

QString KeyFilter::Filtered(const QString& text, QObject* receiver) const
{
    const QList<uint> characters = text.toUcs4();
    const std::u32string kept = KeptCharacters(
        std::u32string(characters.begin(), characters.end()), receiver == markField_);
    return QString::fromUcs4(kept.data(), static_cast<qsizetype>(kept.size()));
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
