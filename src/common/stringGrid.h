#pragma once
// The text grid of the export and list windows: rows of texts filled in bulk,
// columns with a title, a width and an editable flag. Edits stay in the grid.
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class QTableView;

namespace varnelo {

struct GridColumn {
    QString name;  // control name of the column (colCognome)
    QString title;
    int width = 100;
    bool readOnly = true;
};

class StringGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit StringGridModel(QList<GridColumn> columns, QObject* parent = nullptr);

    const QList<GridColumn>& columns() const { return m_columns; }
    // Every row becomes empty texts; the grid then has `rows` rows.
    void reset(int rows);
    // Replaces every row at once.
    void setRows(QList<QStringList> rows);
    // Replaces a whole row (missing texts are empty).
    void setRow(int row, const QStringList& texts);
    QString text(int row, int column) const;
    const QList<QStringList>& rows() const { return m_rows; }
    // Whether the source of the rows (an archive) could not be opened or read whole
    // while the grid was filled: the rows are then not the archive, and the grid's
    // export refuses to write them.
    bool sourceFailed() const { return m_sourceFailed; }
    void setSourceFailed(bool failed) { m_sourceFailed = failed; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<GridColumn> m_columns;
    QList<QStringList> m_rows;
    bool m_sourceFailed = false;
};

// A table view dressed as the design's string grid: row height, alternating rows,
// column widths, no vertical header.
QTableView* makeStringGrid(const QString& name, StringGridModel* model, QWidget* parent, int rowHeight = 21);

} // namespace varnelo
