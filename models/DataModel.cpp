/*
 * A read-only table model over shared records, with its column definitions given at construction.
 * addData appends one row and clear removes every row, each inside the begin and end notifications
 * that views rely on. data fills only the first three columns: a row number counted from 1, the
 * record's date and time, and its mode name. headerData gives each column's title and key, and the
 * helper methods read cells and titles back through data and headerData.
 */
#include "models/DataModel.h"

#include "models/CellText.h"

#include <algorithm>

DataModel::DataModel(QList<Column*> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columnDefs(std::move(columns))
{
}

// A table has no children: a valid parent has no rows or columns, which keeps views and
// the item-model checks from descending into cells.
int DataModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_records.size();
}

int DataModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columnDefs.size();
}

QVariant DataModel::data(const QModelIndex& index, int role) const
{
    // Invalid or out-of-range indexes have no record, so every role gives an empty variant for
    // them.
    const DMMData* record = recordAt(index);
    if (!record)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignHCenter | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        // Numbering starts at 1, so row 0 shows 1.
        return index.row() + 1;
    case 1:
        return CellText::dateTime(record->dateTime);
    case 2:
        return DMMData::modeName(record->mode);
    default:
        return {};
    }
}

QVariant DataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal sections inside the column list have headers, and a null column entry gives
    // nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columnDefs.size())
        return {};
    const Column* column = m_columnDefs.at(section);
    if (!column)
        return {};
    if (role == Qt::DisplayRole)
        return column->title;
    if (role == KeyRole)
        return column->key;
    return {};
}

Qt::ItemFlags DataModel::flags(const QModelIndex& index) const
{
    // The base flags are kept, without the editable flag.
    return QAbstractTableModel::flags(index) & ~Qt::ItemIsEditable;
}

int DataModel::addData(QSharedPointer<DMMData> record)
{
    // Rows are always appended at the end, and the new count is returned. Example: with 3 rows,
    // row 3 is inserted and 4 is returned.
    const int row = m_records.size();
    beginInsertRows(QModelIndex(), row, row);
    m_records.append(std::move(record));
    endInsertRows();
    return m_records.size();
}

void DataModel::clear()
{
    // An empty model sends no removal, because the range 0 to -1 would be invalid.
    if (m_records.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, m_records.size() - 1);
    m_records.clear();
    endRemoveRows();
}

QList<QSharedPointer<DMMData>> DataModel::getData() const
{
    return QList<QSharedPointer<DMMData>>(m_records.begin(), m_records.end());
}

QString DataModel::getVOLTViewStr(QSharedPointer<DMMDataVOLT> record)
{
    return record ? record->volt.toString() : QString();
}

QString DataModel::getCAPViewStr(QSharedPointer<DMMDataCAP> record)
{
    return record ? record->cap.toString() : QString();
}

DMMData* DataModel::recordAt(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return nullptr;
    return m_records.at(index.row()).data();
}

bool DataModel::isDashed(const QModelIndex& index, int role, std::initializer_list<int> columns) const
{
    // True only for the display role, a listed column, and a cell that holds a record.
    return role == Qt::DisplayRole &&
           std::find(columns.begin(), columns.end(), index.column()) != columns.end() && recordAt(index);
}

QString DataModel::titleOf(int column) const
{
    return headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QVariant DataModel::displayTextAt(int row, int column) const
{
    return data(index(row, column), Qt::DisplayRole);
}
