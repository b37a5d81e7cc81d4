#include "store/frmMenuRiepilogo.h"

#include "common/text.h"
#include "platform/registry.h"
#include "shell/pictures.h"

#include <QLineEdit>

namespace varnelo {

TfrmMenuRiepilogo::TfrmMenuRiepilogo(QWidget* parent)
    : Form(QStringLiteral("frmMenuRiepilogo"), parent)
{
    setGradient(colors::steelBlue, Qt::white);
    setClientSize(420, 260);
    txtTipologia = new QLineEdit(this);
    txtTipologia->setObjectName(QStringLiteral("txtTipologia"));
    txtTipologia->setGeometry(40, 100, 340, 30);
    imgEsci = new PictureButton(QStringLiteral("imgEsci"), this);
    imgEsci->setGeometry(372, 212, 34, 34);
    imgEsci->setPixmap(pictures::sign(pictures::Sign::Exit, 34));
    lblMemory = makeLabel(QStringLiteral("lblMemory"), QString(), this);
    lblMemory->setTextFormat(Qt::PlainText);
    lblMemory->hide();
    connect(imgEsci, &PictureButton::clicked, this, [this] { imgEsciClick(); });
}

void TfrmMenuRiepilogo::FormShow()
{
    txtTipologia->clear();
    txtTipologia->setFocus(Qt::OtherFocusReason);
    lblMemory->setText(QStringLiteral("avvio"));
}

void TfrmMenuRiepilogo::FormClose()
{
    const QString to = text::trim(lblMemory->text());
    if (to == QLatin1String("avvio")) {
        forms::show(QStringLiteral("frmAvvio"));
        hide();
    } else if (to == QLatin1String("magazzino")) {
        forms::show(QStringLiteral("frmMagazzino"));
        hide();
    }
}

void TfrmMenuRiepilogo::imgEsciClick()
{
    lblMemory->setText(QStringLiteral("avvio"));
    close();
}

} // namespace varnelo
