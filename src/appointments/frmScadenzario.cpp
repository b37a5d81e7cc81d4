#include "appointments/frmScadenzario.h"

namespace varnelo {

TfrmScadenzario::TfrmScadenzario(QWidget* parent)
    : SectionWindow(QStringLiteral("frmScadenzario"), parent)
{
    setWindowTitle(QStringLiteral(" Varnelo - Gestione appuntamenti"));
    panAvvio = new QWidget(this);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->setGeometry(308, 200, 400, 300);
    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(10, 10, 995, 692);
    panContainer->hide();
    lblFile = makeHiddenLabel(QStringLiteral("lblFile"), this);
    lblAnno = makeHiddenLabel(QStringLiteral("lblAnno"), this);

    // The block the patient picker writes into, until the window's own layout places it.
    hiddenEdits(panContainer, {"txtConducente", "txtCodFisc", "txtRecapito", "txtVeicolo", "txtMarca", "txtModello", "txtColore", "txtAlimentazione", "txtTarga"});
}

void TfrmScadenzario::FormClose()
{
    setWindowTitle(QStringLiteral(" Varnelo - Gestione appuntamenti"));
    panAvvio->show();
    panContainer->hide();
    SectionWindow::FormClose();
}

} // namespace varnelo
