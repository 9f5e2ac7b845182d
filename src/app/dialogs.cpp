// SPDX-License-Identifier: GPL-3.0-or-later
// The window's dialogs and message boxes as the commands ask for them.
#include "app/form_main.h"
#include "app/message_lines.h"
#include "app/point_list_dialog.h"
#include "app/qt_text.h"
#include "app/run_progress.h"
#include "formats/file_kinds.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace kurovane {
namespace {

// The open dialog's entries from the kinds' table: the export's inputs, or the sheets creation reads.
std::vector<DialogEntry> OpenEntries(OpenDialogKind dialog)
{
    return DialogEntries(dialog == OpenDialogKind::NaviOrPoix ? FileDialog::ExportInputs : FileDialog::CreationSheets);
}

std::string FilterPairs(const std::vector<DialogEntry>& entries)
{
    std::string pairs;
    for (const DialogEntry& entry : entries)
        pairs += (pairs.empty() ? "" : "|") + entry.filter;
    return pairs;
}

// "name|patterns|name|patterns" pairs as Qt's name filters; the shown name stays as written.
QStringList NameFilters(std::string_view pairs)
{
    const QStringList parts = QString::fromUtf8(pairs.data(), static_cast<qsizetype>(pairs.size())).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + " (" + QString(parts[i + 1]).replace(u';', u' ') + ")";
    return filters;
}

void SetFilters(QFileDialog& dialog, const QStringList& filters)
{
    dialog.setNameFilters(filters);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
}

// The 0-based entry the user chose. Qt names it without its pattern list while the details are
// hidden, so a plain lookup in the full names would always miss and give the first entry.
qsizetype ChosenFilter(const QFileDialog& dialog, const QStringList& filters)
{
    const QString chosen = dialog.selectedNameFilter();
    for (qsizetype i = 0; i < filters.size(); ++i)
        if (filters[i] == chosen || filters[i].startsWith(chosen + " ("))
            return i;
    return 0;
}

// A "詳細…" button that opens the list of what became of each line over the box, which stays.
void AddDetailsButton(QMessageBox& box, const std::shared_ptr<const CreationLines>& lines, const std::string& sheet)
{
    auto* ok = qobject_cast<QPushButton*>(box.button(QMessageBox::Ok));
    QPushButton* details = box.addButton(Text(msg::kButtonDetails), QMessageBox::ActionRole);
    details->setObjectName("ButtonDetails");
    // The box closes on a click on any of its buttons; this one is taken out of that.
    QObject::disconnect(details, nullptr, details->parent(), nullptr);
    QObject::connect(details, &QPushButton::clicked, &box, [&box, lines, sheet] {
        PointListDialog list(&box, lines, sheet);
        list.exec();
    });
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
}

// The progress area steps aside while the box is open.
int ShowBox(QWidget* parent, RunProgress* progress, QMessageBox::Icon icon, const QString& title,
            const QString& text, QMessageBox::StandardButtons buttons, const QString& cause = {},
            const std::function<void(QMessageBox&)>& prepare = {})
{
    progress->StepAside(true);
    QMessageBox box(icon, title, text, buttons, parent);
    box.setInformativeText(cause);
    if (prepare)
        prepare(box);
    FitLines(box);
    const int answer = box.exec();
    progress->StepAside(false);
    return answer;
}

} // namespace

std::optional<OpenChoice> TFormMain::OpenChoiceFor(OpenDialogKind kind, const QStringList& files)
{
    const bool navi = kind == OpenDialogKind::NaviOrPoix;
    if (files.isEmpty() || (!navi && files.size() != 1))
        return std::nullopt;
    // Any of the sheet dialog's entries will do (creation tells the kinds apart by content); the
    // export's entry decides how the files are read.
    for (const DialogEntry& entry : OpenEntries(kind)) {
        const QStringList patterns = QString::fromStdString(entry.filter).split(u'|').back().split(u';');
        const bool all = std::all_of(files.begin(), files.end(), [&](const QString& file) {
            const QFileInfo info(file);
            return info.isFile() && QDir::match(patterns, info.fileName());
        });
        if (all) {
            OpenChoice choice;
            for (const QString& file : files)
                choice.files.push_back(ToNativePath(QFileInfo(file).absoluteFilePath()));
            choice.kind = entry.kind->Id();
            return choice;
        }
    }
    return std::nullopt;
}

std::optional<OpenChoice> TFormMain::ChooseOpenFiles(OpenDialogKind kind)
{
    const bool navi = kind == OpenDialogKind::NaviOrPoix;
    QFileDialog dialog(this);
    dialog.setObjectName(navi ? "OpenDialogC" : "OpenDialogM");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(navi ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(navi ? "pmf" : "csv");
    const std::vector<DialogEntry> entries = OpenEntries(kind);
    const QStringList filters = NameFilters(FilterPairs(entries));
    SetFilters(dialog, filters);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    OpenChoice choice;
    for (const QString& file : dialog.selectedFiles())
        choice.files.push_back(ToNativePath(file));
    choice.kind = entries.at(static_cast<size_t>(ChosenFilter(dialog, filters))).kind->Id();
    return choice;
}

std::optional<std::string> TFormMain::ChooseSaveFile(const std::string& presetName)
{
    QFileDialog dialog(this);
    dialog.setObjectName("SaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The command asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const std::vector<DialogEntry> targets = DialogEntries(FileDialog::ExportTargets);
    const QStringList filters = NameFilters(FilterPairs(targets));
    SetFilters(dialog, filters);
    if (!presetName.empty())
        dialog.selectFile(FromNativePath(presetName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // A name typed without an extension takes the chosen entry's, as a default suffix would.
    QString file = dialog.selectedFiles().front();
    if (QFileInfo(file).suffix().isEmpty()) {
        const std::string_view extension =
            targets.at(static_cast<size_t>(ChosenFilter(dialog, filters))).kind->extensions.front();
        file += QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size()));
    }
    return ToNativePath(file);
}

std::optional<std::string> TFormMain::ChooseFolder(const std::string& presetFolder)
{
    QFileDialog dialog(this);
    dialog.setObjectName("FolderDialog");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!presetFolder.empty())
        dialog.setDirectory(FromNativePath(presetFolder));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ToNativePath(dialog.selectedFiles().front());
}

bool TFormMain::Confirm(const std::string& question)
{
    return ShowBox(this, ProgressR, QMessageBox::Warning, windowTitle(), FromSjis(question),
                   QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void TFormMain::Show(const Notices& notices)
{
    for (const Notice& notice : notices) {
        std::function<void(QMessageBox&)> details;
        if (notice.lines)
            details = [&](QMessageBox& box) { AddDetailsButton(box, notice.lines, creationSheet_); };
        if (notice.kind == Notice::Kind::Error) {
            ShowBox(this, ProgressR, QMessageBox::Critical, windowTitle(), FromSjis(notice.message), QMessageBox::Ok,
                    FromSjis(notice.cause), details);
            continue;
        }
        QApplication::beep();
        ShowBox(this, ProgressR, QMessageBox::NoIcon, QApplication::applicationDisplayName(), FromSjis(notice.message),
                QMessageBox::Ok, {}, details);
    }
}

} // namespace kurovane
