#pragma once
// The invoices or the quotes of the open year in a grid, exported as "Fatture.xls"
// or "Preventivi.xls". One window design for both kinds of document.
#include "common/excelExport.h"
#include "common/stringGrid.h"
#include "documents/documentType.h"
#include "platform/form.h"

class QTableView;

namespace varnelo {

class TfrmExpDocumenti : public Form {
    Q_OBJECT
public:
    // The 26 grid columns (column 0 the running number) and the file's 25.
    static QList<GridColumn> gridColumns(documents::TTipoDocumento tipo);
    static ExcelExport exportDescription(documents::TTipoDocumento tipo);
    // The grid's 25 cell texts of one stored document.
    static QStringList rowOf(const char* record);

    StringGridModel* grid() const { return m_grid; }
    QTableView* view() const { return m_view; }

    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick() { close(); }

protected:
    TfrmExpDocumenti(documents::TTipoDocumento tipo, QWidget* parent);
    void FormShow() override;

private:
    documents::TTipoDocumento m_tipo;
    StringGridModel* m_grid = nullptr;
    QTableView* m_view = nullptr;
};

class TfrmExpFatture : public TfrmExpDocumenti {
    Q_OBJECT
public:
    explicit TfrmExpFatture(QWidget* parent = nullptr)
        : TfrmExpDocumenti(documents::tdFattura, parent)
    {
    }
};

class TfrmExpPreventivi : public TfrmExpDocumenti {
    Q_OBJECT
public:
    explicit TfrmExpPreventivi(QWidget* parent = nullptr)
        : TfrmExpDocumenti(documents::tdPreventivo, parent)
    {
    }
};

} // namespace varnelo
