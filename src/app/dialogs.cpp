// The window's dialogs and message boxes as the commands ask for them.
#include "app/form_main.h"
#include "app/qt_text.h"
#include "app/run_progress.h"
#include "formats/export_target.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <algorithm>

namespace kurovane {
namespace {

const char* const kOpenFilterC = "ナビファイル(*.pmf)|*.pmf|位置情報ファイル(*.poi,*.poix)|*.poi;*.poix";
// The described entries first, unchanged; today's workbook kinds after them.
const char* const kOpenFilterM =
    "表計算ファイル(*.csv,*.xls)|*.csv;*.xls|エクセルファイル(*.xls)|*.xls|CSVファイル(*.csv)|*.csv|"
    "エクセルブック(*.xlsx)|*.xlsx|OpenDocument スプレッドシート(*.ods)|*.ods|"
    "GPXファイル(*.gpx)|*.gpx|KMLファイル(*.kml,*.kmz)|*.kml;*.kmz|"
    "すべての表計算ファイル(*.csv,*.xls,*.xlsx,*.ods,*.gpx,*.kml,*.kmz)|*.csv;*.xls;*.xlsx;*.ods;*.gpx;*.kml;*.kmz";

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

// The progress area steps aside while the box is open.
int ShowBox(QWidget* parent, RunProgress* progress, QMessageBox::Icon icon, const QString& title,
            const QString& text, QMessageBox::StandardButtons buttons, const QString& cause = {})
{
    progress->StepAside(true);
    QMessageBox box(icon, title, text, buttons, parent);
    box.setInformativeText(cause);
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
    const QStringList parts = QString::fromUtf8(navi ? kOpenFilterC : kOpenFilterM).split(u'|');
    const qsizetype filters = parts.size() / 2;
    for (qsizetype i = 0; i < filters; ++i) {
        const QStringList patterns = parts[2 * i + 1].split(u';');
        const bool all = std::all_of(files.begin(), files.end(), [&](const QString& file) {
            const QFileInfo info(file);
            return info.isFile() && QDir::match(patterns, info.fileName());
        });
        if (all) {
            OpenChoice choice;
            for (const QString& file : files)
                choice.files.push_back(ToNativePath(QFileInfo(file).absoluteFilePath()));
            choice.filterIndex = navi ? static_cast<int>(i) + 1 : 1;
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
    const QStringList filters = NameFilters(navi ? kOpenFilterC : kOpenFilterM);
    SetFilters(dialog, filters);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    OpenChoice choice;
    for (const QString& file : dialog.selectedFiles())
        choice.files.push_back(ToNativePath(file));
    choice.filterIndex = static_cast<int>(ChosenFilter(dialog, filters)) + 1;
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
    // One entry per export target, the CSV sheet first.
    QStringList filters;
    for (const ExportTargetKind& kind : ExportTargetKinds())
        filters << NameFilters(kind.filter);
    SetFilters(dialog, filters);
    if (!presetName.empty())
        dialog.selectFile(FromNativePath(presetName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // A name typed without an extension takes the chosen entry's, as a default suffix would.
    QString file = dialog.selectedFiles().front();
    if (QFileInfo(file).suffix().isEmpty()) {
        const std::string_view extension =
            ExportTargetKinds().at(static_cast<size_t>(ChosenFilter(dialog, filters))).extension;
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
        if (notice.kind == Notice::Kind::Error) {
            ShowBox(this, ProgressR, QMessageBox::Critical, windowTitle(), FromSjis(notice.message), QMessageBox::Ok,
                    FromSjis(notice.cause));
            continue;
        }
        QApplication::beep();
        ShowBox(this, ProgressR, QMessageBox::NoIcon, QApplication::applicationDisplayName(), FromSjis(notice.message),
                QMessageBox::Ok);
    }
}

} // namespace kurovane
