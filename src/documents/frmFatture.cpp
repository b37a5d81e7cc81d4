#include "documents/frmFatture.h"

namespace varnelo {

TfrmFatture::TfrmFatture(QWidget* parent)
    : SectionWindow(QStringLiteral("frmFatture"), parent)
{
    lblFile = makeHiddenLabel(QStringLiteral("lblFile"), this);
    lblAnno = makeHiddenLabel(QStringLiteral("lblAnno"), this);

    // The block the patient picker writes into, until the window's own layout places it.
    hiddenEdits(this, {"txtCliente", "txtCodFiscCliente", "txtIvaCliente", "txtViaCliente", "txtCapCliente", "txtCittaCliente"});
    hiddenProvince(this, QStringLiteral("txtProvCliente"));
}

} // namespace varnelo
