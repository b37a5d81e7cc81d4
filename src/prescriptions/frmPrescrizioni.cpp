#include "prescriptions/frmPrescrizioni.h"

#include "patients/frmAllegaCartella.h"

namespace varnelo {

TfrmPrescrizioni::TfrmPrescrizioni(QWidget* parent)
    : SectionWindow(QStringLiteral("frmPrescrizioni"), parent)
{
    lblFile = makeHiddenLabel(QStringLiteral("lblFile"), this);
    lblFile01 = makeHiddenLabel(QStringLiteral("lblFile01"), this);
    lblFile02 = makeHiddenLabel(QStringLiteral("lblFile02"), this);
    lblFile03 = makeHiddenLabel(QStringLiteral("lblFile03"), this);
    lblDesc01 = makeHiddenLabel(QStringLiteral("lblDesc01"), this);
    lblDesc02 = makeHiddenLabel(QStringLiteral("lblDesc02"), this);
    lblDesc03 = makeHiddenLabel(QStringLiteral("lblDesc03"), this);

    auto* cmdFile = makeButton(QStringLiteral("cmdFile"), QStringLiteral("Allega"), this);
    cmdFile->setGeometry(10, 10, 90, 28);
    connect(cmdFile, &QPushButton::clicked, this, &TfrmPrescrizioni::cmdFileClick);

    // The block the patient picker writes into, until the window's own layout places it.
    hiddenEdits(this, {"txtPaziente", "txtCodFisc", "txtTessera", "txtAsl", "txtRecapito", "txtIndirizzo", "txtCap", "txtComuneRes"});
    hiddenProvince(this, QStringLiteral("txtProvRes"));
}

void TfrmPrescrizioni::cmdFileClick()
{
    TfrmAllegaCartella::Allega(this, QStringLiteral("prescrizioni"));
}

} // namespace varnelo
