/*
 * A table model that keeps rows of texts under a fixed list of columns, plus a factory that
 * dresses a QTableView over it. Bulk changes (reset, setRows) go through
 * beginResetModel/endResetModel, so attached views drop and refetch every row. Single-row and
 * single-cell changes emit dataChanged over just that range. A row may hold fewer texts than there
 * are columns: missing cells read as empty, and an edit grows the row to reach its column. Only
 * columns not marked readOnly accept edits.
 */
#include "common/stringGrid.h"

#include <QHeaderView>
#include <QTableView>

namespace varnelo {

StringGridModel::StringGridModel(QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columns(std::move(columns))
{
}

void StringGridModel::reset(int rows)
{
    beginResetModel();
    // qMax keeps a negative count from sizing the list: reset(-3) leaves zero rows, while reset(3)
    // gives three empty string lists.
    m_rows = QList<QStringList>(qMax(0, rows));
    endResetModel();
}

void StringGridModel::setRows(QList<QStringList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void StringGridModel::setRow(int row, const QStringList& texts)
{
    // A row outside the grid is ignored, and no signal is sent.
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row] = texts;
    // The signal always spans column 0 to the last design column, whatever the number of texts
    // stored.
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

QString StringGridModel::text(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    const QStringList& r = m_rows[row];
    // Texts are stored as given, so a short row answers empty for its missing columns, as does a
    // negative column.
    return column >= 0 && column < r.size() ? r[column] : QString();
}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return text(index.row(), index.column());
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Edits come only through EditRole; a row past the end is refused rather than created.
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_rows.size())
        return false;
    QStringList& r = m_rows[index.row()];
    // Pads with empty texts up to the edited column: a row of 2 texts edited at column 4 grows to
    // 5.
    while (r.size() <= index.column())
        r << QString();
    r[index.column()] = value.toString();
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Valid indexes of this model have a column below m_columns.size(), since columnCount reports
    // exactly that.
    if (!m_columns[index.column()].readOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

QTableView* makeStringGrid(const QString& name, StringGridModel* model, QWidget* parent, int rowHeight)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->horizontalHeader()->setHighlightSections(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    // Widths are applied after setModel, so the view already has the model's columns to size.
    for (int c = 0; c < model->columns().size(); ++c)
        view->setColumnWidth(c, model->columns()[c].width);
    return view;
}

} // namespace varnelo
