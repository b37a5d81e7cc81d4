/*
 * Builds the quote year menu as a small window with a year box, an exit picture and a hidden
 * lblMemory label that chooses where closing leads. FormShow fills the box with the current year
 * and sets lblMemory to "avvio". FormClose then reads that word to pick the next window.
 */
#include "documents/frmMenuPreventivi.h"

#include "common/text.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "shell/pictures.h"

#include <QLineEdit>

namespace varnelo {

TfrmMenuPreventivi::TfrmMenuPreventivi(QWidget* parent)
    : Form(QStringLiteral("frmMenuPreventivi"), parent)
{
    setGradient(QColor(70, 130, 180), Qt::white);
    setClientSize(420, 260);
    txtAnnoPreventivi = new QLineEdit(this);
    txtAnnoPreventivi->setObjectName(QStringLiteral("txtAnnoPreventivi"));
    txtAnnoPreventivi->setMaxLength(4);
    txtAnnoPreventivi->setGeometry(150, 100, 120, 30);
    imgEsci = new PictureButton(QStringLiteral("imgEsci"), this);
    imgEsci->setGeometry(372, 212, 34, 34);
    imgEsci->setPixmap(pictures::sign(pictures::Sign::Exit, 34));
    lblMemory = makeLabel(QStringLiteral("lblMemory"), QString(), this);
    lblMemory->setTextFormat(Qt::PlainText);
    lblMemory->hide();
    connect(imgEsci, &PictureButton::clicked, this, [this] { imgEsciClick(); });
}

void TfrmMenuPreventivi::FormShow()
{
    // The year is zero-padded to four digits, so the box always starts with four characters, the
    // most its setMaxLength allows.
    txtAnnoPreventivi->setText(QStringLiteral("%1").arg(services::clock().today().year(), 4, 10, QLatin1Char('0')));
    lblMemory->setText(QStringLiteral("avvio"));
    txtAnnoPreventivi->setFocus(Qt::OtherFocusReason);
}

void TfrmMenuPreventivi::FormClose()
{
    // Any other word leads nowhere.
    const QString to = text::trim(lblMemory->text());
    // "avvio", the word FormShow leaves, leads back to frmAvvio; "preventivi" opens frmPreventivi.
    QString next;
    if (to == QLatin1String("avvio"))
        next = QStringLiteral("frmAvvio");
    else if (to == QLatin1String("preventivi"))
        next = QStringLiteral("frmPreventivi");
    // With any other word, FormClose returns before showing a window or calling hide.
    if (next.isEmpty())
        return;
    forms::show(next);
    hide();
}

void TfrmMenuPreventivi::imgEsciClick() { close(); }

} // namespace varnelo
