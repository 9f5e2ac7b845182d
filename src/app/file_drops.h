// SPDX-License-Identifier: GPL-3.0-or-later
// Files dragged onto a group box start its command with them, as if chosen in its open dialog;
// files the dialog would not offer, or a drop while the command runs, are refused.
#pragma once

#include "app/form_main.h"

#include <QObject>

class QMimeData;
class QPushButton;

namespace kurovane {

class FileDrops : public QObject {
public:
    // Watches target (a group box) for drops; owned by it.
    FileDrops(TFormMain& form, QWidget* target, QPushButton* button, OpenDialogKind kind, CommandButton command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<OpenChoice> Choice(const QMimeData* data) const;

    TFormMain& form_;
    QPushButton* button_;
    OpenDialogKind kind_;
    CommandButton command_;
};

} // namespace kurovane
