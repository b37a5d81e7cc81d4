/*
 * Shows text lines in a list view. The model holds the lines and, row for row, the record position
 * each line came from. setLines replaces both lists inside one model reset, so the view lays out
 * once however many lines arrive. Uniform item sizes, together with a fixed size hint set by
 * setItemWidth from the font height, let the view skip measuring each line. That hint is set again
 * whenever the font changes.
 */
#include "common/resultList.h"

#include <QEvent>

namespace varnelo {

void ResultModel::setLines(QStringList lines, QList<qint64> positions)
{
    beginResetModel();
    m_lines = std::move(lines);
    m_positions = std::move(positions);
    endResetModel();
}

int ResultModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_lines.size()); }

QVariant ResultModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_lines.at(index.row());
    case kPositionRole:
        // value() gives 0 when the positions list is shorter than the lines list.
        return m_positions.value(index.row());
    case Qt::SizeHintRole:
        // Until setItemSize is called the size is invalid, no hint is given, and the view measures
        // rows itself.
        return m_itemSize.isValid() ? QVariant(m_itemSize) : QVariant();
    default:
        return {};
    }
}

ResultList::ResultList(const QString& name, QWidget* parent)
    : QListView(parent)
    , m_model(new ResultModel(this))
{
    setObjectName(name);
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
}

void ResultList::setLines(QStringList lines, QList<qint64> positions)
{
    m_model->setLines(std::move(lines), std::move(positions));
}

void ResultList::setItemWidth(int width)
{
    m_itemWidth = width;
    // The row height is the font height plus 2 pixels. The width is fixed, so lines longer than
    // the view scroll sideways.
    m_model->setItemSize(QSize(width, fontMetrics().height() + 2));
    // The model sends no signal when the size changes, so the layout is redone here to apply the
    // new hint.
    doItemsLayout();
}

int ResultList::selectedRow() const
{
    const QModelIndexList s = selectionModel()->selectedIndexes();
    // Single selection mode means at most one index is selected.
    return s.isEmpty() ? -1 : s.first().row();
}

void ResultList::selectRow(int row)
{
    const QModelIndex i = m_model->index(row);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    scrollTo(i);
}

void ResultList::changeEvent(QEvent* e)
{
    QListView::changeEvent(e);
    // The size is reapplied only after setItemWidth has been called at least once, so that the row
    // height follows the new font.
    if (e->type() == QEvent::FontChange && m_itemWidth > 0)
        setItemWidth(m_itemWidth);
}

} // namespace varnelo
