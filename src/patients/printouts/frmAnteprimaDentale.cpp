/*
 * Preview window of the dental state. It builds its report from the dental template, fills it from
 * the card through the shared fillStatoDentale with the current clock time, and shows it through
 * report::preview.
 */
#include "patients/printouts/frmAnteprimaDentale.h"

#include "patients/printouts/printoutReports.h"
#include "platform/services.h"

namespace varnelo {

TfrmAnteprimaDentale::TfrmAnteprimaDentale(QWidget* parent)
    : PrintoutWindow(QStringLiteral("frmAnteprimaDentale"), QStringLiteral(" Anteprima di stampa"),
                     QStringLiteral("Mostra anteprima"), Picture::Preview, patients::statoDentaleTemplate(), parent)
{
}

void TfrmAnteprimaDentale::StampaStatoDentale()
{
    patients::fillStatoDentale(repDocumento, card(), logo(), services::clock().now());
}

void TfrmAnteprimaDentale::output() { report::preview(repDocumento); }

} // namespace varnelo
