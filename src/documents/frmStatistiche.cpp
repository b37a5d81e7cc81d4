#include "documents/frmStatistiche.h"

#include "platform/registry.h"

namespace varnelo {

TfrmStatistiche::TfrmStatistiche(QWidget* parent)
    : Form(QStringLiteral("frmStatistiche"), parent, Frame::Sizeable)
{
    setGradient(QColor(70, 130, 180), Qt::white);
    resize(1016, 713);
}

void TfrmStatistiche::FormClose()
{
    forms::show(QStringLiteral("frmAvvio"));
    hide();
}

} // namespace varnelo
