#include "appointments/frmScadenzario.h"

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

TfrmScadenzario::TfrmScadenzario(QWidget* parent)
    : Form(QStringLiteral("frmScadenzario"), parent, Frame::Sizeable)
{
    setWindowTitle(QStringLiteral(" Varnelo - Gestione appuntamenti"));
    setGradient(QColor(70, 130, 180), Qt::white);
    resize(1016, 713);
    panAvvio = new QWidget(this);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->setGeometry(308, 200, 400, 300);
    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(10, 10, 995, 692);
    panContainer->hide();
    lblFile = hiddenLabel(QStringLiteral("lblFile"), this);
    lblAnno = hiddenLabel(QStringLiteral("lblAnno"), this);

    // The block the patient picker writes into, until the window's own layout places it.
    for (const char* name : {"txtConducente", "txtCodFisc", "txtRecapito", "txtVeicolo", "txtMarca", "txtModello", "txtColore", "txtAlimentazione", "txtTarga"}) {
        auto* e = new QLineEdit(panContainer);
        e->setObjectName(QString::fromLatin1(name));
        e->hide();
    }
}

void TfrmScadenzario::FormClose()
{
    setWindowTitle(QStringLiteral(" Varnelo - Gestione appuntamenti"));
    panAvvio->show();
    panContainer->hide();
    forms::show(QStringLiteral("frmAvvio"));
    hide();
}

} // namespace varnelo
