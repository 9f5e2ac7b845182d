// Files handed to the program at its start (a file manager's "open with", the desktop entry):
// each kind goes to the command that reads it, as if chosen in that command's open dialog.
#include "app/form_main.h"
#include "app/qt_text.h"

#include "export/export_command.h"
#include "poix/creation_command.h"
#include "text/sjis.h"

#include <QFileInfo>

namespace kurovane {
namespace {

enum class FileKind { Navi, Poix, Sheet, Unknown };

FileKind KindOf(const QString& file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == "pmf")
        return FileKind::Navi;
    if (suffix == "poi" || suffix == "poix")
        return FileKind::Poix;
    if (suffix == "csv" || suffix == "xls")
        return FileKind::Sheet;
    return FileKind::Unknown;
}

} // namespace

// Navi files go to one export run and POIX files to another, each in the order given (the open
// dialog takes one kind at a time); each sheet gets its own creation run. A file of any other
// kind is named in an error box and left out.
void TFormMain::OpenFiles(const QStringList& files)
{
    std::vector<std::string> navi, poix, sheets;
    for (const QString& file : files) {
        const std::string path = ToNativePath(QFileInfo(file).absoluteFilePath());
        switch (KindOf(file)) {
        case FileKind::Navi: navi.push_back(path); break;
        case FileKind::Poix: poix.push_back(path); break;
        case FileKind::Sheet: sheets.push_back(path); break;
        case FileKind::Unknown: ShowError(Utf8ToSjis("開くことのできないファイルです\n") + ToSjis(file)); break;
        }
    }
    using Command = void (*)(TFormMain&);
    const auto run = [this](std::vector<std::string> chosen, int filterIndex, Command command) {
        if (closePending_) // the user closed the window during an earlier run
            return;
        nextOpenChoice_ = OpenChoice{std::move(chosen), filterIndex};
        RunCommand(command);
        nextOpenChoice_.reset();
    };
    if (!navi.empty())
        run(navi, 1, [](TFormMain& w) { ButtonCClick(w, w, w); });
    if (!poix.empty())
        run(poix, 2, [](TFormMain& w) { ButtonCClick(w, w, w); });
    for (const std::string& sheet : sheets)
        run({sheet}, 1, [](TFormMain& w) { ButtonMClick(w, w, w, w); });
}

} // namespace kurovane
