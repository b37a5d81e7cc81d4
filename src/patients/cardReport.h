#pragma once
// The card printout "Scheda informativa": a one-page sheet of the personal data
// as they stand on screen, printed or previewed from the patient window.
#include "platform/report/report.h"

#include <QDateTime>

class QWidget;

namespace varnelo::patients {

// The sheet as designed, with its design texts ("Titolo Scheda", "Campo 1"…,
// "Termine scheda"), all of them replaced by fillCardReport.
report::Report cardReportTemplate();

// Writes the title, the 24 labels and values taken from the card window's controls,
// and the footer with the moment `now`: 50 texts, so nothing of an earlier run stays.
void fillCardReport(report::Report& rep, const QWidget& window, const QDateTime& now);

} // namespace varnelo::patients
