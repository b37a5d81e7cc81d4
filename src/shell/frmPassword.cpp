/*
 * Builds the login window and checks the typed password against the store. OK stays disabled until
 * the field holds something other than blanks. Enter in the field acts as OK. OK reads the encoded
 * value from the INI store in the program folder, decodes it with storedPassword, and compares it
 * with the typing. A match opens frmAvvio, and Cambia password opens frmCambiaPassword. Either way
 * this window is hidden rather than closed, because closing it runs FormClose, which quits the
 * application. The hidden lblMemory label holds the value read from the store while it is checked.
 */
#include "shell/frmPassword.h"

#include "common/ini.h"
#include "common/text.h"
#include "platform/picture.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "shell/crypt.h"
#include "shell/pictures.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace varnelo {

namespace {
const QColor kLightBlue(173, 216, 230);
} // namespace

TfrmPassword::TfrmPassword(QWidget* parent)
    : Form(QStringLiteral("frmPassword"), parent)
{
    setWindowTitle(QStringLiteral(" Varnelo - Autenticazione"));
    setGradient(colors::steelBlue, Qt::white);
    setClientSize(440, 400);

    auto* pan = new QWidget(this);
    pan->setObjectName(QStringLiteral("panContainer"));
    pan->setGeometry(10, 10, 420, 380);

    imgLogo = new QLabel(pan);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(10, 6, 400, 196);
    setPicture(imgLogo, [size = imgLogo->size()] {
        return pictures::padlockLogo(
            size, QStringLiteral("Password"),
            {QStringLiteral("Proteggi l'accesso al programma con una password di tua scelta."),
             QStringLiteral("Per il primo accesso utilizza la password predefinita indicata nella guida.")});
    });

    shpTitolo = new QWidget(pan);
    shpTitolo->setObjectName(QStringLiteral("shpTitolo"));
    shpTitolo->setGeometry(0, 208, 420, 86);
    shpTitolo->setStyleSheet(QStringLiteral("#shpTitolo { background: %1; border-radius: 6px; }")
                                 .arg(kLightBlue.name()));

    lblRigo05 = makeLabel(QStringLiteral("lblRigo05"), QStringLiteral("Immetti la password e premi OK."), pan);
    lblRigo05->setFont(uiFont(QStringLiteral("Verdana"), 13, true));
    lblRigo05->setGeometry(20, 214, 380, 24);

    txtPassword = new QLineEdit(pan);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setFont(uiFont(QStringLiteral("Verdana"), 14, true));
    // The program only ever empties this field, so the limit cuts typing and pasting alone.
    txtPassword->setMaxLength(kPasswordMaxLength);
    txtPassword->setGeometry(24, 248, 290, 32);
    // addFocusFrame returns the frame widget. txtPasswordEnter and txtPasswordExit show and hide
    // it as focus enters and leaves the field.
    effPassword = field::addFocusFrame(txtPassword, QStringLiteral("effPassword"));

    cmdOK = makeButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), pan);
    cmdOK->setGeometry(326, 248, 70, 32);
    // OK starts disabled because the field starts empty. From then on updateOK sets its state.
    cmdOK->setEnabled(false);

    cmdEsci = makeButton(QStringLiteral("cmdEsci"), QStringLiteral("Esci"), pan);
    cmdEsci->setGeometry(24, 318, 170, 34);
    btnCambiaPassword = makeButton(QStringLiteral("btnCambiaPassword"), QStringLiteral("Cambia password"), pan);
    btnCambiaPassword->setGeometry(226, 318, 170, 34);

    lblMemory = makeLabel(QStringLiteral("lblMemory"), QString(), this);
    // With plain text format, whatever is read from the store is never taken for rich text by the
    // label.
    lblMemory->setTextFormat(Qt::PlainText);
    lblMemory->hide();

    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdEsci);
    setTabOrder(cmdEsci, btnCambiaPassword);

    field::onEnter(txtPassword, [this] { txtPasswordEnter(); });
    field::onExit(txtPassword, [this] { txtPasswordExit(); });
    field::onKeyDown(txtPassword, [this](QKeyEvent* e) { return txtPasswordKeyDown(e); });
    // The filter only watches key releases, for txtPasswordKeyUp. Key presses reach
    // txtPasswordKeyDown through field::onKeyDown.
    txtPassword->installEventFilter(this);
    // textChanged also fires for pastes and for clear(), so OK follows every change, including the
    // clearing after a wrong password.
    connect(txtPassword, &QLineEdit::textChanged, this, [this] { txtPasswordChange(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { cmdEsciClick(); });
    connect(btnCambiaPassword, &QPushButton::clicked, this, [this] { btnCambiaPasswordClick(); });
}

// Focus goes to the password field each time the window is shown.
void TfrmPassword::FormShow() { txtPassword->setFocus(Qt::OtherFocusReason); }

bool TfrmPassword::eventFilter(QObject* o, QEvent* e)
{
    // The event is always passed on to the base filter, so the field still receives every key
    // release.
    if (o == txtPassword && e->type() == QEvent::KeyRelease)
        txtPasswordKeyUp();
    return Form::eventFilter(o, e);
}

// The focus frame itself is shown and hidden by the field behaviour.
void TfrmPassword::txtPasswordEnter() { effPassword->show(); }
void TfrmPassword::txtPasswordExit() { effPassword->hide(); }

// Trimming makes a field of blanks count as empty: "   " keeps OK disabled.
void TfrmPassword::updateOK() { cmdOK->setEnabled(!text::trim(txtPassword->text()).isEmpty()); }
void TfrmPassword::txtPasswordChange() { updateOK(); }
void TfrmPassword::txtPasswordKeyUp() { updateOK(); }

// Any key other than Enter returns false and reaches the field as usual. Enter is always consumed,
// but it triggers OK only when the trimmed text is non-empty, so Enter on a blank field does
// nothing.
bool TfrmPassword::txtPasswordKeyDown(QKeyEvent* e)
{
    if (!field::isEnter(e))
        return false;
    if (!text::trim(txtPassword->text()).isEmpty())
        cmdOKClick();
    return true;
}

void TfrmPassword::cmdOKClick()
{
    // This reads the raw encoded value from section Accesso, key Valore, of the store file.
    lblMemory->setText(ini::read(programFile(kPasswordStore), QStringLiteral("Accesso"), QStringLiteral("Valore")));
    // An empty optional means the store gave no password at all, which is not the same as a wrong
    // password.
    const std::optional<QString> plain = storedPassword(lblMemory->text());
    if (!plain) {
        // The field keeps its text: the password typed may well be right.
        services::messages().plain(kPasswordStoreReadError);
        return;
    }
    lblMemory->setText(*plain);
    const QString stored = text::trim(lblMemory->text());
    // Only the typing is uppercased; the stored text is only trimmed. Typing "abc" therefore
    // matches a stored "ABC", and surrounding blanks on either side are ignored.
    const QString typed = text::trim(text::upper(txtPassword->text()));
    if (stored == typed) {
        forms::show(QStringLiteral("frmAvvio"));
        // The login is hidden, not closed: closing would run FormClose and end the program.
        hide();
        return;
    }
    services::messages().plain(QStringLiteral("Attenzione: password errata."));
    // Clearing empties the field, and through textChanged it disables OK again.
    txtPassword->clear();
    txtPassword->setFocus(Qt::OtherFocusReason);
}

// The login is the program's main window: closing it, by "Esci" or by the window
// manager, ends the program rather than leaving it running with nothing on screen.
void TfrmPassword::FormClose() { QApplication::quit(); }

// close() leads to FormClose, so Esci ends the program.
void TfrmPassword::cmdEsciClick() { close(); }

void TfrmPassword::btnCambiaPasswordClick()
{
    forms::show(QStringLiteral("frmCambiaPassword"));
    // Hidden rather than closed, for the same reason as after a successful login.
    hide();
}

} // namespace varnelo
