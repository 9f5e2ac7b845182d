// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/file_drops.h"

#include "app/form_main.h"

#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

namespace kurovane {

FileDrops::FileDrops(TFormMain& form, QWidget* target, QPushButton* button, OpenDialogKind kind,
                     CommandButton command)
    : QObject(target), form_(form), button_(button), kind_(kind), command_(command)
{
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

std::optional<OpenChoice> FileDrops::Choice(const QMimeData* data) const
{
    // A running command has its button disabled; it takes no second run until it ends.
    if (!button_->isEnabled() || !data || !data->hasUrls())
        return std::nullopt;
    QStringList files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return std::nullopt;
        files << url.toLocalFile();
    }
    return TFormMain::OpenChoiceFor(kind_, files);
}

bool FileDrops::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (Choice(drag->mimeData()))
            drag->acceptProposedAction();
        else
            drag->ignore(); // the desktop shows the "no drop" cursor
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        std::optional<OpenChoice> choice = Choice(drop->mimeData());
        if (!choice) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // The command's dialogs must not run inside the drop: the dragging program waits for it.
        QTimer::singleShot(0, &form_, [form = &form_, command = command_, choice = std::move(*choice)] {
            form->ClickWithChoice(command, choice);
        });
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace kurovane
