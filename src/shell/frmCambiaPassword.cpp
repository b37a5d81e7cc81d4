/*
 * Builds the password-change window: three masked fields, OK and close buttons, and a hidden label
 * used as a scratch holder for store values. OK stays disabled until all three fields hold
 * something other than blanks, and this is rechecked on every text change and key release. The OK
 * handler reads and deciphers the stored password and compares it with the upper-cased old entry.
 * It then checks the confirmation and the character range, and enciphers and writes the new
 * password. Each showing clears all fields, and closing clears and reshows the login window.
 */
#include "shell/frmCambiaPassword.h"

#include "common/ini.h"
#include "common/text.h"
#include "platform/picture.h"
#include "platform/registry.h"
#include "platform/services.h"
#include "shell/crypt.h"
#include "shell/frmPassword.h"
#include "shell/pictures.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace varnelo {

namespace {

QLineEdit* passwordField(const QString& name, QWidget* parent, int y)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    e->setFont(uiFont(QStringLiteral("Verdana"), 14, true));
    // Only ever emptied by the program: the limit cuts typing and pasting alone.
    e->setMaxLength(kPasswordMaxLength);
    e->setGeometry(24, y, 343, 30);
    return e;
}

QLabel* caption(const QString& name, const QString& text, QWidget* parent, int y)
{
    QLabel* l = makeLabel(name, text, parent);
    l->setFont(uiFont(QStringLiteral("Verdana"), 12, true));
    l->setGeometry(20, y, 351, 20);
    return l;
}

// True when every code is at most 0xFF, the byte CifraPassword keeps; an empty string also passes.
bool fitsTheStore(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}
} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(QWidget* parent)
    : Form(QStringLiteral("frmCambiaPassword"), parent)
{
    setWindowTitle(QStringLiteral(" Cambia password"));
    setGradient(colors::steelBlue, Qt::white);
    setClientSize(411, 418);

    auto* pan = new QWidget(this);
    pan->setObjectName(QStringLiteral("panContainer"));
    pan->setGeometry(10, 10, 391, 398);

    imgLogo = new QLabel(pan);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(4, 4, 383, 112);
    setPicture(imgLogo, [size = imgLogo->size()] {
        return pictures::padlockLogo(size, QStringLiteral("Cambia password"),
                                     {QStringLiteral("Compila i campi sottostanti e premi OK.")});
    });

    lblPasswordOld = caption(QStringLiteral("lblPasswordOld"), QStringLiteral("Vecchia password:"), pan, 124);
    txtPasswordOld = passwordField(QStringLiteral("txtPasswordOld"), pan, 148);
    lblPasswordNew = caption(QStringLiteral("lblPasswordNew"), QStringLiteral("Nuova password:"), pan, 192);
    txtPasswordNew = passwordField(QStringLiteral("txtPasswordNew"), pan, 216);
    lblConferma = caption(QStringLiteral("lblConferma"), QStringLiteral("Conferma nuova password:"), pan, 260);
    txtConferma = passwordField(QStringLiteral("txtConferma"), pan, 284);
    effPasswordOld = field::addFocusFrame(txtPasswordOld, QStringLiteral("effPasswordOld"));
    effPasswordNew = field::addFocusFrame(txtPasswordNew, QStringLiteral("effPasswordNew"));
    effConferma = field::addFocusFrame(txtConferma, QStringLiteral("effConferma"));

    cmdEsci = makeButton(QStringLiteral("cmdEsci"), QStringLiteral("Chiudi"), pan);
    cmdEsci->setGeometry(24, 344, 160, 34);
    cmdOK = makeButton(QStringLiteral("cmdOK"), QStringLiteral("OK"), pan);
    cmdOK->setGeometry(207, 344, 160, 34);
    // updateOK turns this on once every field holds a non-blank character.
    cmdOK->setEnabled(false);

    // The label is hidden and parented to the window. During cmdOKClick it holds first the raw
    // store value, then the deciphered password, then the new password, and finally its cipher.
    lblMemory = makeLabel(QStringLiteral("lblMemory"), QString(), this);
    // Plain text keeps characters such as < or & in stored values from being read as markup.
    lblMemory->setTextFormat(Qt::PlainText);
    lblMemory->hide();

    setTabOrder(txtPasswordOld, txtPasswordNew);
    setTabOrder(txtPasswordNew, txtConferma);
    setTabOrder(txtConferma, cmdEsci);
    setTabOrder(cmdEsci, cmdOK);

    field::onKeyDown(txtPasswordOld, [this](QKeyEvent* e) { return txtPasswordOldKeyDown(e); });
    field::onKeyDown(txtPasswordNew, [this](QKeyEvent* e) { return txtPasswordNewKeyDown(e); });
    field::onKeyDown(txtConferma, [this](QKeyEvent* e) { return txtConfermaKeyDown(e); });
    field::onEnter(txtPasswordOld, [this] { txtPasswordOldEnter(); });
    field::onEnter(txtPasswordNew, [this] { txtPasswordNewEnter(); });
    field::onEnter(txtConferma, [this] { txtConfermaEnter(); });
    field::onExit(txtPasswordOld, [this] { txtPasswordOldExit(); });
    field::onExit(txtPasswordNew, [this] { txtPasswordNewExit(); });
    field::onExit(txtConferma, [this] { txtConfermaExit(); });
    // Installing the filter lets eventFilter see key releases on the three fields, which is the
    // KeyUp path into updateOK.
    for (QLineEdit* e : {txtPasswordOld, txtPasswordNew, txtConferma})
        e->installEventFilter(this);
    connect(txtPasswordOld, &QLineEdit::textChanged, this, [this] { txtPasswordOldChange(); });
    connect(txtPasswordNew, &QLineEdit::textChanged, this, [this] { txtPasswordNewChange(); });
    connect(txtConferma, &QLineEdit::textChanged, this, [this] { txtConfermaChange(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdEsci, &QPushButton::clicked, this, [this] { cmdEsciClick(); });
}

void TfrmCambiaPassword::FormShow()
{
    // Every showing starts from empty fields and an empty scratch label, so nothing typed before a
    // previous close or cancel remains.
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    lblMemory->clear();
    txtPasswordOld->setFocus(Qt::OtherFocusReason);
}

void TfrmCambiaPassword::FormClose()
{
    // This acts only if the login window exists. Its password field and scratch label are cleared
    // before it is shown, so no typed or stored text carries over.
    if (auto* login = forms::get<TfrmPassword>(QStringLiteral("frmPassword"))) {
        login->txtPassword->clear();
        login->lblMemory->clear();
        forms::show(QStringLiteral("frmPassword"));
        login->txtPassword->setFocus(Qt::OtherFocusReason);
    }
}

bool TfrmCambiaPassword::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyRelease) {
        if (o == txtPasswordOld)
            txtPasswordOldKeyUp();
        else if (o == txtPasswordNew)
            txtPasswordNewKeyUp();
        else if (o == txtConferma)
            txtConfermaKeyUp();
    }
    // The key release is only observed; the event still goes on to the base filter and the field.
    return Form::eventFilter(o, e);
}

void TfrmCambiaPassword::txtPasswordOldEnter() { effPasswordOld->show(); }
void TfrmCambiaPassword::txtPasswordNewEnter() { effPasswordNew->show(); }
void TfrmCambiaPassword::txtConfermaEnter() { effConferma->show(); }
void TfrmCambiaPassword::txtPasswordOldExit() { effPasswordOld->hide(); }
void TfrmCambiaPassword::txtPasswordNewExit() { effPasswordNew->hide(); }
void TfrmCambiaPassword::txtConfermaExit() { effConferma->hide(); }

void TfrmCambiaPassword::updateOK()
{
    // Each field is trimmed first, so a field of spaces alone keeps OK disabled.
    cmdOK->setEnabled(!text::trim(txtPasswordOld->text()).isEmpty()
                      && !text::trim(txtPasswordNew->text()).isEmpty()
                      && !text::trim(txtConferma->text()).isEmpty());
}
void TfrmCambiaPassword::txtPasswordOldChange() { updateOK(); }
void TfrmCambiaPassword::txtPasswordNewChange() { updateOK(); }
void TfrmCambiaPassword::txtConfermaChange() { updateOK(); }
void TfrmCambiaPassword::txtPasswordOldKeyUp() { updateOK(); }
void TfrmCambiaPassword::txtPasswordNewKeyUp() { updateOK(); }
void TfrmCambiaPassword::txtConfermaKeyUp() { updateOK(); }

namespace {
// Enter is consumed and moves the focus to the given widget; any other key returns false and stays
// with the field.
bool enterMovesTo(QKeyEvent* e, QWidget* next)
{
    if (!field::isEnter(e))
        return false;
    next->setFocus(Qt::TabFocusReason);
    return true;
}
} // namespace

bool TfrmCambiaPassword::txtPasswordOldKeyDown(QKeyEvent* e) { return enterMovesTo(e, txtPasswordNew); }
bool TfrmCambiaPassword::txtPasswordNewKeyDown(QKeyEvent* e) { return enterMovesTo(e, txtConferma); }
// The last field wraps back to the old-password field, so Enter never lands on a button.
bool TfrmCambiaPassword::txtConfermaKeyDown(QKeyEvent* e) { return enterMovesTo(e, txtPasswordOld); }

void TfrmCambiaPassword::changeFailed()
{
    services::messages().plain(QStringLiteral(
        "Attenzione: si è verificato un errore durante la procedura di modifica della password. "
        "Si consiglia di reinstallare il software."));
}

void TfrmCambiaPassword::cmdOKClick()
{
    // The store is read again on every click, so the comparison uses its current content.
    const QString store = programFile(kPasswordStore);
    lblMemory->setText(ini::read(store, QStringLiteral("Accesso"), QStringLiteral("Valore")));
    const std::optional<QString> current = storedPassword(lblMemory->text());
    if (!current) {
        // Nothing is written: a store that gives no password is a reading fault, not a
        // wrong old password, and only a new installation mends it. A value that is not
        // hexadecimal keeps this window's own fault message.
        if (!DecifraPassword(text::trim(lblMemory->text())))
            changeFailed();
        else
            services::messages().plain(kPasswordStoreReadError);
        return;
    }
    lblMemory->setText(*current);
    const QString stored = text::trim(lblMemory->text());

    // Only the old entry is trimmed and upper-cased here, so typing " abc " matches a stored ABC.
    if (stored != text::trim(text::upper(txtPasswordOld->text()))) {
        services::messages().plain(QStringLiteral("Attenzione: vecchia password errata."));
        txtPasswordOld->clear();
        txtPasswordOld->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The confirmation is compared trimmed but not upper-cased, so abc and ABC differ here even
    // though either would be stored as ABC.
    if (text::trim(txtPasswordNew->text()) != text::trim(txtConferma->text())) {
        services::messages().plain(QStringLiteral(
            "Attenzione: la nuova password non è stata confermata correttamente. "
            "E' necessario reinserire entrambi i valori."));
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The new password is stored trimmed and upper-cased, the same form in which the old entry is
    // compared on the next change.
    const QString fresh = text::trim(text::upper(txtPasswordNew->text()));
    // The cipher keeps 8 bits of a character: anything wider would be stored as a
    // password that nobody could type again.
    if (!fitsTheStore(fresh)) {
        services::messages().notice(MsgKind::Warning,
                                    QStringLiteral("Attenzione: la password può contenere soltanto lettere, "
                                                   "cifre e simboli dell'alfabeto latino."));
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus(Qt::OtherFocusReason);
        return;
    }
    lblMemory->setText(fresh);
    // The label's text is replaced by its hexadecimal cipher, and that cipher is what gets
    // written.
    lblMemory->setText(CifraPassword(lblMemory->text()));
    // When the write fails, the reinstall message is shown and the window stays open with its
    // entries intact.
    if (!ini::write(store, QStringLiteral("Accesso"), QStringLiteral("Valore"), text::trim(lblMemory->text()))) {
        changeFailed();
        return;
    }
    services::messages().plain(QStringLiteral("Modifica della password completata con successo."));
    // Closing runs FormClose, which returns the user to a cleared login window.
    close();
}

void TfrmCambiaPassword::cmdEsciClick() { close(); }

} // namespace varnelo
