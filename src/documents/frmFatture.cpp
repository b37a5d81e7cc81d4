#include "documents/frmFatture.h"

#include "platform/registry.h"

#include <QComboBox>
#include <QLineEdit>

namespace varnelo {

namespace {
QLabel* hiddenLabel(const QString& name, QWidget* parent)
{
    QLabel* l = makeLabel(name, QString(), parent);
    l->setTextFormat(Qt::PlainText);
    l->hide();
    return l;
}
} // namespace

TfrmFatture::TfrmFatture(QWidget* parent)
    : Form(QStringLiteral("frmFatture"), parent, Frame::Sizeable)
{
    setGradient(QColor(70, 130, 180), Qt::white);
    resize(1016, 713);
    lblFile = hiddenLabel(QStringLiteral("lblFile"), this);
    lblAnno = hiddenLabel(QStringLiteral("lblAnno"), this);

    // The block the patient picker writes into, until the window's own layout places it.
    for (const char* name : {"txtCliente", "txtCodFiscCliente", "txtIvaCliente", "txtViaCliente", "txtCapCliente", "txtCittaCliente"}) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->hide();
    }
    auto* prov = new QComboBox(this);
    prov->setObjectName(QStringLiteral("txtProvCliente"));
    prov->setEditable(true);
    prov->hide();
}

void TfrmFatture::FormClose()
{
    forms::show(QStringLiteral("frmAvvio"));
    hide();
}

} // namespace varnelo
