#pragma once
// The result list of the search and list windows: fixed-width text lines, each
// with the number of the record it was built from, filled in one step so that
// ten thousand lines cost no more than the scan that produced them.
#include <QAbstractListModel>
#include <QListView>
#include <QStringList>

namespace varnelo {

class ResultModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int kPositionRole = Qt::UserRole + 1;
    using QAbstractListModel::QAbstractListModel;

    void setLines(QStringList lines, QList<qint64> positions);
    void setItemSize(QSize size) { m_itemSize = size; }
    const QStringList& lines() const { return m_lines; }
    qint64 position(int row) const { return m_positions.value(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QStringList m_lines;
    QList<qint64> m_positions;
    QSize m_itemSize;
};

class ResultList : public QListView {
    Q_OBJECT
public:
    explicit ResultList(const QString& name, QWidget* parent = nullptr);

    // Replaces every line; positions[i] is the record number behind lines[i].
    void setLines(QStringList lines, QList<qint64> positions);
    void clear() { setLines({}, {}); }
    // Every line is this wide, so long lines scroll sideways.
    void setItemWidth(int width);

    int count() const { return m_model->rowCount(); }
    QString text(int row) const { return m_model->lines().value(row); }
    qint64 position(int row) const { return m_model->position(row); }
    const QStringList& lines() const { return m_model->lines(); }
    // The selected line, -1 when none is selected.
    int selectedRow() const;
    // Makes the line current and selected, and brings it into view.
    void selectRow(int row);
    QRect rowRect(int row) const { return visualRect(m_model->index(row)); }
    int rowAt(const QPoint& viewportPos) const { return indexAt(viewportPos).row(); }

protected:
    void changeEvent(QEvent* e) override;

private:
    ResultModel* m_model;
    int m_itemWidth = 0;
};

} // namespace varnelo
