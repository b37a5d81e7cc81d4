#include "store/frmMagazzino.h"

#include "patients/frmAllegaCartella.h"
#include "platform/registry.h"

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

TfrmMagazzino::TfrmMagazzino(QWidget* parent)
    : Form(QStringLiteral("frmMagazzino"), parent, Frame::Sizeable)
{
    setGradient(QColor(70, 130, 180), Qt::white);
    resize(1016, 713);
    lblFile01 = hiddenLabel(QStringLiteral("lblFile01"), this);
    lblFile02 = hiddenLabel(QStringLiteral("lblFile02"), this);
    lblFile03 = hiddenLabel(QStringLiteral("lblFile03"), this);
    lblDesc01 = hiddenLabel(QStringLiteral("lblDesc01"), this);
    lblDesc02 = hiddenLabel(QStringLiteral("lblDesc02"), this);
    lblDesc03 = hiddenLabel(QStringLiteral("lblDesc03"), this);

    auto* cmdFile = makeButton(QStringLiteral("cmdFile"), QStringLiteral("Allega"), this);
    cmdFile->setGeometry(10, 10, 90, 28);
    connect(cmdFile, &QPushButton::clicked, this, &TfrmMagazzino::cmdFileClick);
}

void TfrmMagazzino::cmdFileClick()
{
    TfrmAllegaCartella::Allega(this, QStringLiteral("magazzino"));
}

void TfrmMagazzino::FormClose()
{
    forms::show(QStringLiteral("frmAvvio"));
    hide();
}

} // namespace varnelo
