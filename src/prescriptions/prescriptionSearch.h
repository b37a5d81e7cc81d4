#pragma once
// The search of the open year's prescriptions and its spreadsheet export.
#include "common/excelExport.h"
#include "common/searchWindow.h"
#include "common/stringGrid.h"
#include "platform/form.h"

class QTableView;

namespace varnelo {

// The fixed-width list line of a prescription: "Data: ", date 10, patient 30,
// "  Tel. ", telephone 15, "  C.F. ", tax code 16, "  ", the first prescription whole.
QString RigaElencoPrescrizione(const QString& data, const QString& paziente, const QString& recapito,
                               const QString& codFisc, const QString& presc01);
// The same line from the bytes of a record (its first 3,508 bytes suffice).
QString RigaElencoPrescrizione(const char* record);

class TfrmTrovaPrescrizioni : public SearchWindow {
    Q_OBJECT
public:
    explicit TfrmTrovaPrescrizioni(QWidget* parent = nullptr);

    // The chosen record into the prescription window, for the tag "prescrizioni".
    static void writeBack(const QByteArray& record, qint64 position, const QString& tag);
};

// The year's prescriptions in a grid, exported as "Prescrizioni.xls".
class TfrmExpPrescrizioni : public Form {
    Q_OBJECT
public:
    explicit TfrmExpPrescrizioni(QWidget* parent = nullptr);

    static QList<GridColumn> gridColumns();
    static ExcelExport exportDescription();
    // The grid's 25 cell texts of one record.
    static QStringList rowOf(const char* record);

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
