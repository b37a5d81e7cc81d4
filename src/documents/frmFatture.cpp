#include "documents/frmFatture.h"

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

TfrmFatture::TfrmFatture(QWidget* parent)
    : Form(QStringLiteral("frmFatture"), parent, Frame::Sizeable)
{
    setGradient(QColor(70, 130, 180), Qt::white);
    resize(1016, 713);
    lblFile = hiddenLabel(QStringLiteral("lblFile"), this);
    lblAnno = hiddenLabel(QStringLiteral("lblAnno"), this);
}

void TfrmFatture::FormClose()
{
    forms::show(QStringLiteral("frmAvvio"));
    hide();
}

} // namespace varnelo
