#pragma once
// The printed proforma invoice or quote: one A4 page whose every object stands at a
// fixed place, filled from the document window's controls exactly as they show.
// Print, preview and PDF all fill the same template the same way.
#include "documents/documentType.h"
#include "platform/report/pdf.h"
#include "platform/report/report.h"

#include <QImage>

class QWidget;

namespace varnelo::documents {

// The template as designed, with the configuration's texts; its
// report name ("Fattura Proforma" or "Preventivo") is the print job's title.
report::Report documentTemplate(TTipoDocumento tipo);

// Fills the template from the configuration's document window (its single instance,
// "frmFatture" or "frmPreventivi") and the logo. Reads the window, changes nothing else.
void StampaDocumento(TTipoDocumento tipo, report::Report& rep, const QImage& logo);
// The same fill from a given window (null: every value empty).
void StampaDocumento(TTipoDocumento tipo, report::Report& rep, const QImage& logo, const QWidget* window);

// The document information of the configuration's PDF file.
report::PdfInfo documentPdfInfo(TTipoDocumento tipo);

} // namespace varnelo::documents
