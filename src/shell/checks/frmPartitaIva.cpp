/*
 * Builds a small fixed-size window that checks an 11-digit VAT number and reports which office
 * issued it. The constructor takes its widgets from the shared check-window builder, then hooks a
 * key handler and a digit filter to the field and wires both buttons. Last, it runs FormCreate,
 * which also limits pasted or dropped text to eleven digits. Enter in the field only moves the
 * focus to the check button. The click handler tests the length, then the check digit, and shows
 * one of three messages.
 */
#include "shell/checks/frmPartitaIva.h"

#include "common/text.h"
#include "platform/services.h"
#include "shell/checks/checkwindow.h"
#include "shell/checks/checks.h"

#include <QKeyEvent>

namespace varnelo {

TfrmPartitaIva::TfrmPartitaIva(QWidget* parent)
    : Form(QStringLiteral("frmPartitaIva"), parent)
{
    const checks::CheckControls c = checks::buildCheckWindow(
        this, {QStringLiteral(" Controllo partita IVA"), QSize(480, 254), colors::steelBlue,
               QStringLiteral("Controllo partita IVA"), checks::BannerIcon::Office,
               QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."),
               QStringLiteral("txtPartitaIva"), 11});
    imgLogo = c.imgLogo;
    lblTitolo = c.lblTitolo;
    txtPartitaIva = c.field;
    btnControlla = c.btnControlla;
    btnChiudi = c.btnChiudi;

    // Only Enter is taken here, and it returns true; every other key returns false and goes on to
    // the field and its digit filter.
    field::onKeyDown(txtPartitaIva, [this](QKeyEvent* e) { return txtPartitaIvaKeyDown(e); });
    field::digitsOnly(txtPartitaIva);
    connect(btnControlla, &QPushButton::clicked, this, &TfrmPartitaIva::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmPartitaIva::btnChiudiClick);
    FormCreate();
}

void TfrmPartitaIva::FormCreate()
{
    // Pasted or dropped text keeps only its digits, like typed keys.
    checks::limitTyping(
        txtPartitaIva, 11, [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }, {});
}

void TfrmPartitaIva::FormShow() { txtPartitaIva->setFocus(Qt::OtherFocusReason); }

bool TfrmPartitaIva::txtPartitaIvaKeyDown(QKeyEvent* e)
{
    if (!field::isEnter(e))
        return false;
    btnControlla->setFocus(Qt::TabFocusReason);
    return true;
}

void TfrmPartitaIva::btnControllaClick()
{
    // text::upper leaves digits as they are, so a field of digits reaches the tests below
    // unchanged.
    const QString number = text::upper(txtPartitaIva->text());
    // A short entry such as 10 digits stops here with a warning, and the window stays open with
    // the focus back in the field.
    if (number.size() != 11) {
        services::messages().notice(
            MsgKind::Warning,
            QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."));
        txtPartitaIva->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (checks::ControllaPartitaIva(number)) {
        // The office comes from Estrai with 8 and 3 on the raw field text, and UfficioIva turns it
        // into the municipality named in the message.
        const QString office = checks::UfficioIva(checks::Estrai(txtPartitaIva->text(), 8, 3));
        services::messages().notice(
            MsgKind::Information,
            QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato rilasciato "
                           "dall'Ufficio IVA del Comune di ")
                + office + QStringLiteral("."));
    } else {
        services::messages().notice(
            MsgKind::Warning,
            QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi "
                           "possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato."));
    }
    // This runs after either verdict, so a valid and an invalid number both close the window; only
    // a wrong length keeps it open.
    close();
}

void TfrmPartitaIva::btnChiudiClick() { close(); }

} // namespace varnelo
