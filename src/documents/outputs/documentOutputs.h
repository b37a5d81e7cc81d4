#pragma once
// The print, preview and PDF dialogs of the document window, one of each for the
// invoices and for the quotes. Each is opened for one use by its command, fills its
// own copy of the document template from the document window's controls as they
// stand, and hands the page to the printer, the preview or a PDF file.
#include "documents/documentType.h"
#include "patients/printouts/printoutWindow.h"

namespace varnelo {

namespace documents {

// The dialogs' shared look; the action and the closing rule differ.
class DocumentOutputWindow : public patients::PrintoutWindow {
    Q_OBJECT
public:
    TTipoDocumento tipo() const { return m_tipo; }

protected:
    enum class Action { Print, Preview, Pdf };
    DocumentOutputWindow(TTipoDocumento tipo, Action action, const QString& formName, QWidget* parent);
    void fill() override;
    void output() override;

private:
    TTipoDocumento m_tipo;
    Action m_action;
};

// The PDF dialog: writes the file whole or not at all, then asks whether to open it;
// only Yes (or "Annulla") closes it.
class PdfOutputWindow : public DocumentOutputWindow {
    Q_OBJECT
public:
    // "Fattura.pdf" or "Preventivo.pdf" in the program folder.
    QString pdfPath() const;
    void btnStampaClick() override;

protected:
    PdfOutputWindow(TTipoDocumento tipo, const QString& formName, QWidget* parent);
};

// The export failure text, shown as an error.
QString exportFailureText();
// The question after a written file.
QString pdfDoneQuestion();

} // namespace documents

class TfrmStampaFat : public documents::DocumentOutputWindow {
    Q_OBJECT
public:
    explicit TfrmStampaFat(QWidget* parent = nullptr);
};

class TfrmStampaPrev : public documents::DocumentOutputWindow {
    Q_OBJECT
public:
    explicit TfrmStampaPrev(QWidget* parent = nullptr);
};

class TfrmAnteprimaFat : public documents::DocumentOutputWindow {
    Q_OBJECT
public:
    explicit TfrmAnteprimaFat(QWidget* parent = nullptr);
};

class TfrmAnteprimaPrev : public documents::DocumentOutputWindow {
    Q_OBJECT
public:
    explicit TfrmAnteprimaPrev(QWidget* parent = nullptr);
};

class TfrmCrea_PDF_Fat : public documents::PdfOutputWindow {
    Q_OBJECT
public:
    explicit TfrmCrea_PDF_Fat(QWidget* parent = nullptr);
};

class TfrmCrea_PDF_Prev : public documents::PdfOutputWindow {
    Q_OBJECT
public:
    explicit TfrmCrea_PDF_Prev(QWidget* parent = nullptr);
};

} // namespace varnelo
