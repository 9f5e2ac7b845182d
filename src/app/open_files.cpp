// SPDX-License-Identifier: GPL-3.0-or-later
// Files handed to the program at its start (a file manager's "open with", the desktop entry):
// each kind goes to the command that reads it, as if chosen in that command's open dialog.
#include "app/form_main.h"
#include "app/qt_text.h"
#include "model/messages.h"

#include "io/sjis.h"

namespace kurovane {

// Navi files go to one export run and POIX files to another, each in the order given (the open
// dialog takes one kind at a time); each sheet gets its own creation run, each run after the one
// before has ended, once the user has seen what it would make. A file of any other kind is named in an error box and left out. The kinds are
// the open dialogs' own filters.
void TFormMain::OpenFiles(const QStringList& files)
{
    OpenChoice navi{{}, FileKindId::Navi}, poix{{}, FileKindId::Poix};
    std::vector<OpenChoice> sheets;
    for (const QString& file : files) {
        if (const auto choice = OpenChoiceFor(OpenDialogKind::NaviOrPoix, {file}))
            (choice->kind == FileKindId::Navi ? navi : poix).files.push_back(choice->files.front());
        else if (auto sheet = OpenChoiceFor(OpenDialogKind::Sheet, {file}))
            sheets.push_back(std::move(*sheet));
        else
            Show({ErrorNotice(Message(msg::kCannotOpenKind, ToSjis(file)))});
    }
    if (!navi.files.empty())
        filesToOpen_.push_back({CommandButton::Convert, std::move(navi)});
    if (!poix.files.empty())
        filesToOpen_.push_back({CommandButton::Convert, std::move(poix)});
    for (OpenChoice& sheet : sheets)
        filesToOpen_.push_back({CommandButton::Make, std::move(sheet), true});
    OpenNextFiles();
}

void TFormMain::OpenNextFiles()
{
    if (Running(CommandButton::Convert) || Running(CommandButton::Make))
        return;
    while (!filesToOpen_.empty()) {
        FilesToOpen next = std::move(filesToOpen_.front());
        filesToOpen_.pop_front();
        if (next.lookFirst ? LookBeforeCreating(std::move(next.choice))
                           : ClickWithChoice(next.button, std::move(next.choice)))
            return;
    }
}

} // namespace kurovane
