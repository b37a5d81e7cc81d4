/*
 * Runs the payment-card check window. The constructor builds the shared layout, keeps its widgets
 * and connects the handlers, and FormCreate then adds the typing limits. The field takes up to 30
 * digits and is tidied after each edit, and Enter moves the focus to Controlla. Controlla tests
 * the number with ControllaCarta, names its kind with cardKindWord and closes the window after
 * either verdict.
 */
#include "shell/checks/frmCarta.h"

#include "common/text.h"
#include "platform/services.h"
#include "shell/checks/checkwindow.h"
#include "shell/checks/checks.h"

#include <QKeyEvent>

namespace varnelo {

TfrmCarta::TfrmCarta(QWidget* parent)
    : Form(QStringLiteral("frmCarta"), parent)
{
    const checks::CheckControls c = checks::buildCheckWindow(
        this, {QStringLiteral(" Controllo carta di credito"), QSize(519, 254), QColor(0x00, 0x00, 0x8B),
               QStringLiteral("Controllo carta di credito"), checks::BannerIcon::Cards,
               QStringLiteral("Immettere il numero di carta di credito e premere il pulsante di controllo."),
               QStringLiteral("txtNumero"), 30});
    imgLogo = c.imgLogo;
    lblTitolo = c.lblTitolo;
    txtNumero = c.field;
    btnControlla = c.btnControlla;
    btnChiudi = c.btnChiudi;

    field::onKeyDown(txtNumero, [this](QKeyEvent* e) { return txtNumeroKeyDown(e); });
    // digitsOnly filters keystrokes, while limitTyping in FormCreate also filters pasted and
    // dropped text.
    field::digitsOnly(txtNumero);
    connect(btnControlla, &QPushButton::clicked, this, &TfrmCarta::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmCarta::btnChiudiClick);
    // Called last, once txtNumero exists.
    FormCreate();
}

void TfrmCarta::FormCreate()
{
    // Pasted or dropped text keeps only its digits, like typed keys.
    checks::limitTyping(
        txtNumero, 30, [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; },
        [this] { txtNumeroTyping(); });
}

void TfrmCarta::FormShow() { txtNumero->setFocus(Qt::OtherFocusReason); }

void TfrmCarta::txtNumeroTyping() { checks::trimUpperKeepingCursor(txtNumero); }

bool TfrmCarta::txtNumeroKeyDown(QKeyEvent* e)
{
    if (!field::isEnter(e))
        return false;
    // Enter only moves the focus to Controlla; the check runs when that button is pressed.
    btnControlla->setFocus(Qt::TabFocusReason);
    return true;
}

void TfrmCarta::btnControllaClick()
{
    const QString number = text::trim(txtNumero->text());
    // An empty field keeps the window open and puts the focus back in the field; every other
    // outcome closes the window.
    if (number.isEmpty()) {
        services::messages().notice(
            MsgKind::Warning,
            QStringLiteral("Attenzione: immettere il numero di carta di credito prima di premere il pulsante di "
                           "controllo."));
        txtNumero->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A passing number whose leading digits name no kind is not a card number we
    // can vouch for: it gets the same verdict as a failed test.
    const QString kind = checks::cardKindWord(checks::ControllaCarta(txtNumero->text()), number);
    if (!kind.isEmpty())
        services::messages().notice(MsgKind::Information,
                                    QStringLiteral("Il numero di carta di credito ") + number
                                        + QStringLiteral(" risulta valido.\r\n\r\nLa carta di credito è del tipo ")
                                        + kind + QStringLiteral("."));
    else
        services::messages().notice(
            MsgKind::Warning,
            QStringLiteral("Attenzione: il numero digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire "
                           "informazioni relative al tipo di carta di credito."));
    close();
}

void TfrmCarta::btnChiudiClick() { close(); }

} // namespace varnelo
