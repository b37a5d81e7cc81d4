/*
 * Runs the fiscal-code check window on the shared layout. Its 16-character field has no character
 * filter and is trimmed and upper-cased after each edit. Enter moves the focus to Controlla, which
 * reports whether the check character matches and then closes the window.
 */
#include "shell/checks/frmCodFisc.h"

#include "common/text.h"
#include "platform/services.h"
#include "shell/checks/checkwindow.h"
#include "shell/checks/checks.h"

#include <QKeyEvent>

namespace varnelo {

TfrmCodFisc::TfrmCodFisc(QWidget* parent)
    : Form(QStringLiteral("frmCodFisc"), parent)
{
    const checks::CheckControls c = checks::buildCheckWindow(
        this, {QStringLiteral(" Controllo codice fiscale"), QSize(478, 254), QColor(0x00, 0x80, 0x00),
               QStringLiteral("Controllo codice fiscale"), checks::BannerIcon::Person,
               QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."),
               QStringLiteral("txtCodFisc"), 16});
    imgLogo = c.imgLogo;
    lblTitolo = c.lblTitolo;
    txtCodFisc = c.field;
    btnControlla = c.btnControlla;
    btnChiudi = c.btnChiudi;

    field::onKeyDown(txtCodFisc, [this](QKeyEvent* e) { return txtCodFiscKeyDown(e); });
    connect(btnControlla, &QPushButton::clicked, this, &TfrmCodFisc::btnControllaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmCodFisc::btnChiudiClick);
    FormCreate();
}

void TfrmCodFisc::FormCreate()
{
    // With no keep filter, any character can be typed; ControllaCodiceFiscale then reports any
    // character outside '0'-'9' and 'A'-'Z' as a wrong code.
    checks::limitTyping(txtCodFisc, 16, {}, [this] { txtCodFiscTyping(); });
}

void TfrmCodFisc::FormShow() { txtCodFisc->setFocus(Qt::OtherFocusReason); }

void TfrmCodFisc::txtCodFiscTyping() { checks::trimUpperKeepingCursor(txtCodFisc); }

bool TfrmCodFisc::txtCodFiscKeyDown(QKeyEvent* e)
{
    if (!field::isEnter(e))
        return false;
    btnControlla->setFocus(Qt::TabFocusReason);
    return true;
}

void TfrmCodFisc::btnControllaClick()
{
    // Upper-cased here again, so the check does not depend on the typing step having run.
    const QString code = text::upper(txtCodFisc->text());
    // A wrong length keeps the window open and refocuses the field; only a 16-character code gets
    // a verdict and closes the window.
    if (code.size() != 16) {
        services::messages().notice(
            MsgKind::Warning,
            QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."));
        txtCodFisc->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (checks::ControllaCodiceFiscale(code))
        services::messages().notice(MsgKind::Information, QStringLiteral("Il codice fiscale digitato è VALIDO."));
    else
        services::messages().notice(MsgKind::Warning,
                                    QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."));
    close();
}

void TfrmCodFisc::btnChiudiClick() { close(); }

} // namespace varnelo
