#pragma once
// The search of the open year's documents by ten criteria: TfrmTrovaFatture in the
// proforma-invoice window, TfrmTrovaPreventivi in the quote window. The lines are
// sorted as text; a double click loads the line's own record into the document
// window, and only when the caller tag names that window's kind.
#include "common/searchWindow.h"
#include "documents/documentType.h"

namespace varnelo {

class DocumentSearch : public SearchWindow {
    Q_OBJECT
public:
    const documents::DocumentType& tipo() const { return m_tipo; }

protected:
    DocumentSearch(documents::TTipoDocumento tipo, QWidget* parent);

private:
    const documents::DocumentType& m_tipo;
};

class TfrmTrovaFatture : public DocumentSearch {
    Q_OBJECT
public:
    explicit TfrmTrovaFatture(QWidget* parent = nullptr);
};

class TfrmTrovaPreventivi : public DocumentSearch {
    Q_OBJECT
public:
    explicit TfrmTrovaPreventivi(QWidget* parent = nullptr);
};

} // namespace varnelo
