/*
 * Runs the IBAN check window on the shared layout. Its field takes up to 27 characters and is
 * trimmed and upper-cased after each edit. Enter moves the focus to Controlla, which runs the MOD
 * 97-10 test and closes the window after either verdict.
 */
#include "shell/checks/frmIban.h"

#include "common/text.h"
#include "platform/services.h"
#include "shell/checks/checkwindow.h"
#include "shell/checks/checks.h"

#include <QKeyEvent>

namespace varnelo {

TfrmIban::TfrmIban(QWidget* parent)
    : Form(QStringLiteral("frmIban"), parent)
{
    const checks::CheckControls c = checks::buildCheckWindow(
        this, {QStringLiteral(" Controllo IBAN"), QSize(608, 270), colors::steelBlue,
               QStringLiteral("Controllo IBAN"), checks::BannerIcon::Bank,
               QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."), QStringLiteral("txtIban"),
               27});
    imgLogo = c.imgLogo;
    lblTitolo = c.lblTitolo;
    txtIban = c.field;
    btnControlla = c.btnControlla;
    btnChiudi = c.btnChiudi;

    field::onKeyDown(txtIban, [this](QKeyEvent* e) { return txtIbanKeyDown(e); });
    connect(btnControlla, &QPushButton::clicked, this, &TfrmIban::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmIban::btnChiudiClick);
    FormCreate();
}

void TfrmIban::FormCreate()
{
    // Any character can be typed, up to 27 in all.
    checks::limitTyping(txtIban, 27, {}, [this] { txtIbanTyping(); });
}

void TfrmIban::FormShow() { txtIban->setFocus(Qt::OtherFocusReason); }

void TfrmIban::txtIbanTyping() { checks::trimUpperKeepingCursor(txtIban); }

bool TfrmIban::txtIbanKeyDown(QKeyEvent* e)
{
    if (!field::isEnter(e))
        return false;
    btnControlla->setFocus(Qt::TabFocusReason);
    return true;
}

void TfrmIban::btnControllaClick()
{
    const QString iban = text::trim(txtIban->text());
    // The 27 is counted after trimming but before ControllaIban removes inner spaces, so inner
    // spaces count toward the length here; a wrong length keeps the window open.
    if (iban.size() != 27) {
        services::messages().notice(
            MsgKind::Warning, QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."));
        txtIban->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Passes only when the remainder is exactly 1.
    if (checks::ControllaIban(iban))
        services::messages().notice(MsgKind::Information, QStringLiteral("L'IBAN digitato è VALIDO."));
    else
        services::messages().notice(MsgKind::Warning, QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!"));
    close();
}

void TfrmIban::btnChiudiClick() { close(); }

} // namespace varnelo
