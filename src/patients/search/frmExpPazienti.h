#pragma once
// The patient archive in a grid, exported as "Pazienti.xls".
#include "common/excelExport.h"
#include "common/stringGrid.h"
#include "platform/form.h"

class QTableView;

namespace varnelo {

class TfrmExpPazienti : public Form {
    Q_OBJECT
public:
    explicit TfrmExpPazienti(QWidget* parent = nullptr);

    // The 26 grid columns (column 0 the running number) and the 25 exported ones.
    static QList<GridColumn> gridColumns();
    static ExcelExport exportDescription();
    // The grid's 25 cell texts of one card, from the whole record.
    static QStringList rowOf(const char* record);

    StringGridModel* grid() const { return m_grid; }

    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick() { close(); }

protected:
    void FormShow() override;

private:
    void fill();

    StringGridModel* m_grid = nullptr;
    QTableView* m_view = nullptr;
};

} // namespace varnelo
