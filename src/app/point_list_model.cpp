// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/point_list_model.h"

#include "app/qt_text.h"
#include "commands/create/creation_report.h"

#include <QBrush>
#include <QColor>

#include <cmath>

namespace kurovane {
namespace {

QString Utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// Latitude first, as map sites take a pasted position.
QString PositionText(const CreationLine& line)
{
    if (std::isnan(line.latitude) || std::isnan(line.longitude))
        return {};
    return Utf8(CoordinateText(line.latitude) + ", " + CoordinateText(line.longitude));
}

} // namespace

PointListModel::PointListModel(std::shared_ptr<const CreationLines> lines, QObject* parent)
    : QAbstractTableModel(parent), lines_(std::move(lines))
{
}

int PointListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(lines_->size());
}

int PointListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PointListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CreationLine& line = (*lines_)[static_cast<size_t>(index.row())];
    if (role == Qt::ForegroundRole && (line.result == LineResult::Skipped || line.result == LineResult::Header))
        return QBrush(QColor(Qt::darkGray));
    if (role == Qt::ForegroundRole && line.result == LineResult::Failed)
        return QBrush(QColor(Qt::darkRed));
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Line:
        return line.line > 0 ? QVariant(static_cast<qlonglong>(line.line)) : QVariant();
    case Result:
        return Utf8(ResultText(line.result));
    case File:
        return Utf8(FileText(line));
    case Name:
        return FromSjis(line.name);
    case Position:
        return PositionText(line);
    case DatumColumn:
        return Utf8(DatumText(line.datum));
    case Reason:
        return Utf8(ReasonText(line));
    default:
        return {};
    }
}

QVariant PointListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const MessageText<0>* const kHeaders[ColumnCount] = {
        &msg::kColumnLine,     &msg::kColumnResult, &msg::kColumnFile,  &msg::kColumnName,
        &msg::kColumnPosition, &msg::kColumnDatum,  &msg::kColumnReason};
    return section >= 0 && section < ColumnCount ? Text(*kHeaders[section]) : QVariant();
}

} // namespace kurovane
