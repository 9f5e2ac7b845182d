// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/point_list_model.h"

#include "app/qt_text.h"
#include "ui/point_list_rows.h"

#include <QBrush>
#include <QColor>

namespace kurovane {

// Presents the lines of a sheet as a flat, read-only table for a view. Each cell is worked out
// from the shared lines when the view asks, with nothing cached: data gives the row's colour from
// its tone, the line number as a number and the other columns as text. No change signals are sent,
// so the lines must stay as they are while a view shows them.
PointListModel::PointListModel(std::shared_ptr<const CreationLines> lines, QObject* parent)
    : QAbstractTableModel(parent), lines_(std::move(lines))
{
}

int PointListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells in a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(lines_->size());
}

int PointListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kPointListColumns;
}

QVariant PointListModel::data(const QModelIndex& index, int role) const
{
    // Also keeps the index into lines_ and the cast to a column within range.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kPointListColumns)
        return {};
    const CreationLine& line = (*lines_)[static_cast<size_t>(index.row())];
    if (role == Qt::ForegroundRole) {
        switch (ToneOf(line)) {
        case RowTone::Faint:
            return QBrush(QColor(Qt::darkGray));
        case RowTone::Failed:
            return QBrush(QColor(Qt::darkRed));
        case RowTone::Plain:
            // With no brush given, the view uses its own text colour.
            return {};
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    const auto column = static_cast<PointListColumn>(index.column());
    // The line as a number, shown as the view shows numbers.
    if (column == PointListColumn::Line) {
        const std::optional<int64_t> number = LineNumberOf(line);
        // A line without a number gets an empty cell, not 0.
        return number ? QVariant(static_cast<qlonglong>(*number)) : QVariant();
    }
    return QString::fromStdString(CellText(line, column));
}

QVariant PointListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The range is checked before the cast, so ColumnCaption gets a real column.
    return section >= 0 && section < kPointListColumns ? Text(ColumnCaption(static_cast<PointListColumn>(section)))
                                                       : QVariant();
}

} // namespace kurovane
