// SPDX-License-Identifier: GPL-3.0-or-later
// The window-wide character filter: only backspace, "-", ".", digits, "@", "_" and ASCII letters
// reach the fields, whether typed or committed by an input method; the mark field takes digits only.
#pragma once

#include <QObject>

class QWidget;

namespace kurovane {

// True when the character may pass.
bool FormKeyPress(char32_t c);
bool EditIKeyPress(char32_t c);

class KeyFilter : public QObject {
public:
    // Watches the whole application (install it there) for text meant for window's controls.
    KeyFilter(QWidget* window, QWidget* markField);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString Filtered(const QString& text, QObject* receiver) const;

    QWidget* window_;
    QWidget* markField_;
};

} // namespace kurovane
