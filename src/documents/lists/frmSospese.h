#pragma once
// The documents of the open year that still need attention: the proforma invoices
// not paid (TfrmSospese) and the quotes still pending (TfrmSospesi). One result-list
// window in the two configurations of the document window; each line remembers its
// record, and a double click loads that record into the document window.
#include "common/searchWindow.h"
#include "documents/documentType.h"

namespace varnelo {

// Whether a stored document (its 4,926 bytes) belongs in a list: its flag "Saldata",
// trimmed, equals `listed` exactly ("No" for the invoices, "Sì" for the quotes); case
// counts. Compared on the stored bytes (`listed` in Windows-1252), as it runs for
// every record of the year.
bool elencaDocumento(const char* record, const QByteArray& listed);

class DocumentStatusList : public SearchWindow {
    Q_OBJECT
public:
    const documents::DocumentType& tipo() const { return m_tipo; }

protected:
    DocumentStatusList(documents::TTipoDocumento tipo, QWidget* parent);

private:
    const documents::DocumentType& m_tipo;
};

// Unpaid proforma invoices of the open year (Saldata "No").
class TfrmSospese : public DocumentStatusList {
    Q_OBJECT
public:
    explicit TfrmSospese(QWidget* parent = nullptr);
};

// Pending quotes of the open year (Saldata "Sì").
class TfrmSospesi : public DocumentStatusList {
    Q_OBJECT
public:
    explicit TfrmSospesi(QWidget* parent = nullptr);
};

} // namespace varnelo
