/*
 * Print window of the dental state. It uses the same template and filling as the preview window,
 * but with the teeth picture, and sends the report to report::print.
 */
#include "patients/printouts/frmStampaDentale.h"

#include "patients/printouts/printoutReports.h"
#include "platform/services.h"

namespace varnelo {

TfrmStampaDentale::TfrmStampaDentale(QWidget* parent)
    : PrintoutWindow(QStringLiteral("frmStampaDentale"), QStringLiteral(" Stampa stato dentale"),
                     QStringLiteral("Stampa"), Picture::Teeth, patients::statoDentaleTemplate(), parent)
{
}

void TfrmStampaDentale::StampaStatoDentale()
{
    patients::fillStatoDentale(repDocumento, card(), logo(), services::clock().now());
}

void TfrmStampaDentale::output() { report::print(repDocumento); }

} // namespace varnelo
