// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/point_list_dialog.h"

#include "app/form_main.h"
#include "app/map_module.h"
#include "app/point_list_model.h"
#include "app/qt_text.h"
#include "commands/create/creation_command.h"
#include "commands/create/creation_report.h"
#include "commands/file_error.h"
#include "io/errors.h"
#include "model/messages.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>

namespace kurovane {
namespace {

// Each line's place on the map, WGS84 longitude and latitude; NaN for a line without one, and for
// one no map can show (a latitude past the pole: the columns were swapped).
QList<QPointF> Places(const CreationLines& lines)
{
    // Holds exactly one entry per line, in the same order, because a table row doubles as the
    // index of its point on the map. Leaving out a line without a place would shift the markers
    // after it.
    QList<QPointF> places;
    places.reserve(static_cast<qsizetype>(lines.size()));
    for (const CreationLine& line : lines) {
        // NaN fails both comparisons and so lands in the else branch. Latitude 139.7 with
        // longitude 35.6 is refused as swapped; a swapped pair of 35.6 and 80.2 passes, as both
        // numbers are in range.
        if (std::abs(line.latitude) <= 90 && std::abs(line.longitude) <= 180)
            places.append(QPointF(line.longitude, line.latitude));
        else
            places.append(QPointF(NAN, NAN));
    }
    return places;
}

} // namespace

// Builds one of two forms around the same list and map. With a creation, a summary stands on top
// and the buttons accept or reject the dialog; without one, the buttons save the report or close.
// The list, the map and SaveReport read the same lines_, which are shared and const, so row
// numbers mean the same line in each of them.
PointListDialog::PointListDialog(QWidget* parent, std::shared_ptr<const CreationLines> lines, const std::string& sheet,
                                 const std::optional<Creation>& creation)
    : QDialog(parent), lines_(std::move(lines)), sheet_(sheet)
{
    setObjectName("PointListDialog");
    setWindowTitle(parentWidget() ? parentWidget()->windowTitle() : QString());
    auto* layout = new QVBoxLayout(this);

    if (creation) {
        auto* about = new QFormLayout;
        const auto add = [&](const MessageText<0>& caption, const QString& text, const char* name) {
            auto* value = new QLabel(text, this);
            value->setObjectName(name);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            about->addRow(Text(caption), value);
        };
        add(msg::kListSheet, creation->sheet, "SheetName");
        add(msg::kListFolder, creation->folder, "FolderName");
        add(msg::kListModel, creation->model, "ModelName");
        add(msg::kListFiles, QString::fromStdString(MessageUtf8(msg::kListFileCount, std::to_string(creation->points))), "PointCount");
        layout->addLayout(about);
    }

    list_ = new QTableView(this);
    list_->setObjectName("PointList");
    // The view does not own its model, so the model gets the view as its parent and goes with it.
    // setModel also makes the selection model used further down, so it must come before that
    // connection.
    list_->setModel(new PointListModel(lines_, list_));
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setWordWrap(false);
    // Tab goes on to the next control; the arrow keys move within the list.
    list_->setTabKeyNavigation(false);
    // Sized by the header and the first lines only: measuring every line of a long sheet would
    // keep the dialog from opening at once.
    list_->horizontalHeader()->setResizeContentsPrecision(50);
    // Needs the model in place and the precision already set, as it measures the columns once,
    // now.
    list_->resizeColumnsToContents();

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(list_);
    // The map is made here but sets up no network before it is first shown.
    if (MapPanelInterface* panel = MakeMapPanel(SettingsFilePath(), this)) {
        map_ = panel->Widget();
        map_->setObjectName("PointMap");
        // Point i is table row i. This holds while the table shows the lines unsorted; a sorting
        // proxy would need its rows mapped in both directions.
        panel->SetPoints(Places(*lines_));
        // map_ is the connection's context, so the lambda with its bare panel pointer is dropped
        // when the widget goes. With no current row the map gets -1.
        connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, map_, [panel](const QModelIndex& current) {
            panel->SelectPoint(current.isValid() ? current.row() : -1);
        });
        // A click comes full circle: ChooseLine selects the row, which changes the current row,
        // and the connection above then tells the map which point to highlight.
        panel->OnPointClicked(this, [this](int row) { ChooseLine(row); });
        splitter->addWidget(map_);
    } else {
        auto* missing = new QLabel(QString::fromStdString(MessageUtf8(msg::kMapMissing)), this);
        missing->setAlignment(Qt::AlignCenter);
        splitter->addWidget(missing);
    }
    // Index 0 is the list and index 1 the map or the label in its place, so both must have been
    // added by now. The widths are shared 3 to 2.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);

    auto* buttons = new QDialogButtonBox(this);
    if (creation) {
        QPushButton* create = buttons->addButton(Text(msg::kButtonCreate), QDialogButtonBox::AcceptRole);
        create->setObjectName("ButtonCreate");
        create->setDefault(true);
        // With 0 points the list can still be read, but there is nothing to accept.
        create->setEnabled(creation->points > 0);
        buttons->addButton(Text(msg::kButtonCancel), QDialogButtonBox::RejectRole)->setObjectName("ButtonCancel");
    } else {
        // The action role neither accepts nor rejects, so the dialog stays open after saving and
        // the report can be saved again under another name.
        QPushButton* save = buttons->addButton(Text(msg::kButtonSaveReport), QDialogButtonBox::ActionRole);
        save->setObjectName("ButtonSaveReport");
        connect(save, &QPushButton::clicked, this, &PointListDialog::SaveReport);
        buttons->addButton(Text(msg::kButtonClose), QDialogButtonBox::RejectRole)->setObjectName("ButtonClose");
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(1180, 560);
}

void PointListDialog::ChooseLine(int row)
{
    // Selecting the row also makes it current, which is what the map listens for. Scrolling is a
    // separate step, as the line may lie outside the visible part of the list.
    list_->selectRow(row);
    list_->scrollTo(list_->model()->index(row, 0));
}

void PointListDialog::SaveReport()
{
    namespace fs = std::filesystem;
    const fs::path sheet(sheet_);
    QFileDialog dialog(this);
    dialog.setObjectName("ReportSaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(Text(msg::kReportFilter));
    // A name typed without an extension gets this one: "result" comes back as "result.csv", and
    // that full name is what the check below sees.
    dialog.setDefaultSuffix("csv");
    // Suggests a name beside the sheet: /data/points.xlsx gives /data/points_report.csv. Just the
    // last extension is dropped, so a.b.xlsx gives a.b_report.csv.
    dialog.selectFile(FromNativePath((sheet.parent_path() / (sheet.stem().string() + "_report.csv")).string()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const std::string report = ToNativePath(dialog.selectedFiles().front());
    // The same places are refused as for the companion's --report: the sheet, the settings file
    // and the POIX files the mail sends.
    const CreateJob job{sheet_, nullptr, ToNativePath(SettingsFilePath())};
    // Must come before the write, since the dialog lets the user pick an existing file, the sheet
    // itself included.
    if (const std::optional<Notice> problem = ReportFileProblem(job, report))
        return ShowError(*problem, report);
    try {
        WriteCreationReport(report, *lines_);
    } catch (const FileError& error) {
        // Shows the path the error carries, not the name chosen above.
        ShowError(FileErrorNotice(error), error.path());
    }
}

void PointListDialog::ShowError(const Notice& told, const std::string& path)
{
    // The notice's texts and the path are in different encodings, so each has its own conversion;
    // exchanging them would garble Japanese text.
    QMessageBox box(QMessageBox::Critical, windowTitle(), FromSjis(told.message), QMessageBox::Ok, this);
    box.setObjectName("ReportErrorBox");
    box.setInformativeText(told.cause.empty() ? FromNativePath(path) : FromSjis(told.cause));
    box.exec();
}

} // namespace kurovane
