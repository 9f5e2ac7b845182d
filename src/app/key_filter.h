// SPDX-License-Identifier: GPL-3.0-or-later
// The window-wide character filter: only the characters the fields take (ui/key_rules.h) reach
// them, whether typed or committed by an input method.
#pragma once

#include <QObject>

class QWidget;

namespace kurovane {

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
