// SPDX-License-Identifier: GPL-3.0-or-later
// Up-down arrows bound to an edit field that stays a plain text field (it may hold "007"):
// each step reads the field, moves by one, wraps round at both ends and writes the number back.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kurovane {

class UpDownArrows : public QWidget {
    Q_OBJECT

public:
    UpDownArrows(QLineEdit* associate, int minimum, int maximum, QWidget* parent);

    int Position() const;
    // Clamped to the range; the field then shows the number.
    void SetPosition(int position);
    void Step(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* associate_;
    QToolButton* up_;
    QToolButton* down_;
    int minimum_, maximum_;
    int position_;
};

} // namespace kurovane
