#include "prescriptions/frmPrescrizioni.h"

#include "patients/frmAllegaCartella.h"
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

TfrmPrescrizioni::TfrmPrescrizioni(QWidget* parent)
    : Form(QStringLiteral("frmPrescrizioni"), parent, Frame::Sizeable)
{
    setGradient(QColor(70, 130, 180), Qt::white);
    resize(1016, 713);
    lblFile = hiddenLabel(QStringLiteral("lblFile"), this);
    lblFile01 = hiddenLabel(QStringLiteral("lblFile01"), this);
    lblFile02 = hiddenLabel(QStringLiteral("lblFile02"), this);
    lblFile03 = hiddenLabel(QStringLiteral("lblFile03"), this);
    lblDesc01 = hiddenLabel(QStringLiteral("lblDesc01"), this);
    lblDesc02 = hiddenLabel(QStringLiteral("lblDesc02"), this);
    lblDesc03 = hiddenLabel(QStringLiteral("lblDesc03"), this);

    auto* cmdFile = makeButton(QStringLiteral("cmdFile"), QStringLiteral("Allega"), this);
    cmdFile->setGeometry(10, 10, 90, 28);
    connect(cmdFile, &QPushButton::clicked, this, &TfrmPrescrizioni::cmdFileClick);

    // The block the patient picker writes into, until the window's own layout places it.
    for (const char* name : {"txtPaziente", "txtCodFisc", "txtTessera", "txtAsl", "txtRecapito", "txtIndirizzo", "txtCap", "txtComuneRes"}) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->hide();
    }
    auto* prov = new QComboBox(this);
    prov->setObjectName(QStringLiteral("txtProvRes"));
    prov->setEditable(true);
    prov->hide();
}

void TfrmPrescrizioni::cmdFileClick()
{
    TfrmAllegaCartella::Allega(this, QStringLiteral("prescrizioni"));
}

void TfrmPrescrizioni::FormClose()
{
    forms::show(QStringLiteral("frmAvvio"));
    hide();
}

} // namespace varnelo
