// The window's dialogs and message boxes as the commands ask for them.
#include "app/form_main.h"
#include "app/qt_text.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace kurovane {
namespace {

const char* const kOpenFilterC = "ナビファイル(*.pmf)|*.pmf|位置情報ファイル(*.poi,*.poix)|*.poi;*.poix";
const char* const kOpenFilterM =
    "表計算ファイル(*.csv,*.xls)|*.csv;*.xls|エクセルファイル(*.xls)|*.xls|CSVファイル(*.csv)|*.csv";
const char* const kSaveFilter = "表計算ファイル(*.csv)|*.csv";

// "name|patterns|name|patterns" pairs as Qt's name filters; the shown name stays as written.
QStringList NameFilters(const char* pairs)
{
    const QStringList parts = QString::fromUtf8(pairs).split(u'|');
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

int ShowBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons, const QString& cause = {})
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setInformativeText(cause);
    return box.exec();
}

} // namespace

std::optional<OpenChoice> TFormMain::ChooseOpenFiles(OpenDialogKind kind)
{
    const bool navi = kind == OpenDialogKind::NaviOrPoix;
    QFileDialog dialog(this);
    dialog.setObjectName(navi ? "OpenDialogC" : "OpenDialogM");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(navi ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(navi ? "pmf" : "csv");
    const QStringList filters = NameFilters(navi ? kOpenFilterC : kOpenFilterM);
    SetFilters(dialog, filters);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    OpenChoice choice;
    for (const QString& file : dialog.selectedFiles())
        choice.files.push_back(ToNativePath(file));
    choice.filterIndex = std::max<int>(1, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
    return choice;
}

std::optional<std::string> TFormMain::ChooseSaveFile(const std::string& presetName)
{
    QFileDialog dialog(this);
    dialog.setObjectName("SaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("csv");
    // The command asks its own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    SetFilters(dialog, NameFilters(kSaveFilter));
    if (!presetName.empty())
        dialog.selectFile(FromNativePath(presetName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ToNativePath(dialog.selectedFiles().front());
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
    return ShowBox(this, QMessageBox::Warning, windowTitle(), FromSjis(question),
                   QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

void TFormMain::ShowError(const std::string& message)
{
    ShowBox(this, QMessageBox::Critical, windowTitle(), FromSjis(message), QMessageBox::Ok);
}

void TFormMain::ShowErrorWithCause(const std::string& message, const std::string& cause)
{
    ShowBox(this, QMessageBox::Critical, windowTitle(), FromSjis(message), QMessageBox::Ok, FromSjis(cause));
}

void TFormMain::ShowReport(const std::string& message)
{
    QApplication::beep();
    ShowBox(this, QMessageBox::NoIcon, QApplication::applicationDisplayName(), FromSjis(message), QMessageBox::Ok);
}

} // namespace kurovane
