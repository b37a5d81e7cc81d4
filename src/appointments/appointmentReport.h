#pragma once
// The appointment card printout repScheda: one portrait page with the title, 24
// label/value pairs and the footer, filled from the card as it stands on screen.
#include "platform/report/report.h"

#include <QDateTime>

class QWidget;

namespace varnelo::appointments {

// The sheet as designed: the same one-page sheet as the patient card printout.
report::Report appointmentReportTemplate();

// Title, the 24 pairs from the card window's controls (each value trimmed, unsaved
// edits included) and the footer with the moment `now`.
void fillAppointmentReport(report::Report& rep, const QWidget& window, const QDateTime& now);

} // namespace varnelo::appointments
