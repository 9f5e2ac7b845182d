// SPDX-License-Identifier: GPL-3.0-or-later
// The lines of a creation as a read-only table model over the point list's rows
// (ui/point_list_rows.h), its texts made when a row is drawn, so a sheet of many thousand lines
// opens at once.
#pragma once

#include "commands/create/creation_lines.h"

#include <QAbstractTableModel>

#include <memory>

namespace kurovane {

class PointListModel : public QAbstractTableModel {
public:
    PointListModel(std::shared_ptr<const CreationLines> lines, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::shared_ptr<const CreationLines> lines_;
};

} // namespace kurovane
