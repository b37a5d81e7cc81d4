/*
 * Print window of the therapies. It builds the therapies template, fills it from the card through
 * fillTerapie with the current clock time, and sends it to report::print.
 */
#include "patients/printouts/frmStampaTerapia.h"

#include "patients/printouts/printoutReports.h"
#include "platform/services.h"

namespace varnelo {

TfrmStampaTerapia::TfrmStampaTerapia(QWidget* parent)
    : PrintoutWindow(QStringLiteral("frmStampaTerapia"), QStringLiteral(" Stampa terapie dentali"),
                     QStringLiteral("Stampa"), Picture::Therapies, patients::terapieTemplate(), parent)
{
}

void TfrmStampaTerapia::StampaTerapie()
{
    patients::fillTerapie(repDocumento, card(), logo(), services::clock().now());
}

void TfrmStampaTerapia::output() { report::print(repDocumento); }

} // namespace varnelo
