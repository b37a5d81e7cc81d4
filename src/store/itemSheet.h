#pragma once
// The item sheet "Scheda informativa": one portrait page with the title "SCHEDA
// ARTICOLO", 24 label/value rows and the footer, filled from the store card as it
// stands on screen; printed, or written as "Articolo.pdf".
#include "platform/report/pdf.h"
#include "platform/report/report.h"

#include <QDateTime>

class QWidget;

namespace varnelo::store {

// The sheet as designed, with its design texts ("Titolo Scheda", "Campo 1"…,
// "Termine scheda").
report::Report itemSheetTemplate();

// Title, the 24 rows from the card window's controls (each value trimmed, unsaved
// edits included) and the footer with the moment `now`.
void fillItemSheet(report::Report& rep, const QWidget& window, const QDateTime& now);

// The document information of "Articolo.pdf".
report::PdfInfo itemSheetPdfInfo();

} // namespace varnelo::store
