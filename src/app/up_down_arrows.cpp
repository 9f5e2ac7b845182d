// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/up_down_arrows.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace kurovane {

// Steps the number in a line edit from two arrow buttons or the field's Up and Down keys. Both
// ways end in Step, which reads the field through Position and writes the result back through
// SetPosition. The field's own text comes first; position_ is the fallback for when it holds no
// usable number.
UpDownArrows::UpDownArrows(QLineEdit* associate, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), associate_(associate), minimum_(minimum), maximum_(maximum), position_(minimum)
{
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setObjectName("UpDownIUp");
    down_->setObjectName("UpDownIDown");
    for (QToolButton* button : {up_, down_}) {
        // Keeps the keyboard focus in the field while an arrow is clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
    }
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
    // The arrow keys in the field step too, as with any spin field.
    associate_->installEventFilter(this);
}

int UpDownArrows::Position() const
{
    // The field's text counts when it holds a number in range; a cleared or odd field keeps the
    // last position.
    bool ok = false;
    // "007" counts as 7, and the next step up writes "8" without the zeros.
    const int typed = associate_->text().toInt(&ok);
    return ok && typed >= minimum_ && typed <= maximum_ ? typed : position_;
}

void UpDownArrows::SetPosition(int position)
{
    position_ = std::clamp(position, minimum_, maximum_);
    associate_->setText(QString::number(position_));
}

void UpDownArrows::Step(int delta)
{
    // In a range of 0 to 9, a step up from 9 gives 0 and a step down from 0 gives 9.
    int next = Position() + delta;
    if (next > maximum_)
        next = minimum_;
    else if (next < minimum_)
        next = maximum_;
    SetPosition(next);
}

bool UpDownArrows::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == associate_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // The key is used up here; the line edit does not see it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDownArrows::resizeEvent(QResizeEvent*)
{
    // An odd height leaves its spare pixel to the lower button: 23 becomes 11 and 12.
    const int upHeight = height() / 2;
    up_->setGeometry(0, 0, width(), upHeight);
    down_->setGeometry(0, upHeight, width(), height() - upHeight);
}

} // namespace kurovane
