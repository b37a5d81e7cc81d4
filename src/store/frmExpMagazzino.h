#pragma once
// The store archive in a grid, exported as "Magazzino.xls".
#include "common/excelExport.h"
#include "common/stringGrid.h"
#include "platform/form.h"

class QTableView;

namespace varnelo {

class TfrmExpMagazzino : public Form {
    Q_OBJECT
public:
    explicit TfrmExpMagazzino(QWidget* parent = nullptr);

    // The 24 grid columns (column 0 the running number) and the 23 exported ones.
    static QList<GridColumn> gridColumns();
    static ExcelExport exportDescription();
    // The grid's 23 cell texts of one card, from its bytes up to the end of its note.
    static QStringList rowOf(const char* record);
    static QString helpTitle();
    static QString helpText();

    StringGridModel* grid() const { return m_grid; }
    QLabel* panInfo = nullptr;

    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick() { close(); }

protected:
    void FormShow() override;

private:
    StringGridModel* m_grid = nullptr;
    QTableView* m_view = nullptr;
};

} // namespace varnelo
