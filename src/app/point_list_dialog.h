// SPDX-License-Identifier: GPL-3.0-or-later
// What became of each line of a sheet, as a list: the details of a creation's message, with a way
// to save them as the report file, and the look at what an "open with" would make before anything
// is made.
#pragma once

#include "commands/create/creation_lines.h"
#include "commands/notice.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <string>

class QTableView;

namespace kurovane {

// The lines as a table: line, result, file, name, position (WGS84), datum, reason; beside it a map
// with a marker per point, the selected line's marker highlighted.
class PointListDialog : public QDialog {
    Q_OBJECT

public:
    // What the creation would be: shown above the list, with "作成" and "キャンセル" below it.
    struct Creation {
        QString sheet, folder, model;
        int points = 0;
    };

    // The details of a run on `sheet` (a native path): the list, "保存…" and "閉じる"; or, given
    // the creation, the look before it, accepted by "作成".
    PointListDialog(QWidget* parent, std::shared_ptr<const CreationLines> lines, const std::string& sheet,
                    const std::optional<Creation>& creation = std::nullopt);

    QTableView* List() const { return list_; }
    // The map panel (app/map/map_panel.h); nullptr when its library could not be loaded.
    QWidget* Map() const { return map_; }

private slots:
    // A marker clicked on the map: its line becomes the chosen one.
    void ChooseLine(int row);

private:
    // Asks for a file name and writes the report there; a failure is told in an error box.
    void SaveReport();
    // An error box: the message, and under it the cause, or the file when no cause is known.
    void ShowError(const Notice& told, const std::string& path);

    std::shared_ptr<const CreationLines> lines_;
    std::string sheet_;
    QTableView* list_ = nullptr;
    QWidget* map_ = nullptr;
};

} // namespace kurovane
