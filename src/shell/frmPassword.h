#pragma once
// The login window: the first window of the program and the only one visible at start.
#include "platform/form.h"

class QLineEdit;
class QKeyEvent;

namespace varnelo {

// Name of the password store in the program folder (an INI file despite its extension).
inline const QString kPasswordStore = QStringLiteral("unins000.dll");
// Longest password the store can hold: the cipher counts characters in 8 bits.
constexpr int kPasswordMaxLength = 255;
// Shown by the login and by the password change when the store gives no password
// (see storedPassword): retyping could never help, reinstalling places a new store.
inline const QString kPasswordStoreReadError = QStringLiteral(
    "Attenzione: si è verificato un errore durante la procedura di lettura della password. "
    "Si consiglia di reinstallare il software.");

class TfrmPassword : public Form {
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget* parent = nullptr);

    void txtPasswordEnter();
    void txtPasswordExit();
    void txtPasswordChange();
    void txtPasswordKeyUp();
    bool txtPasswordKeyDown(QKeyEvent* e);
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

    QLabel* imgLogo;
    QWidget* shpTitolo;
    QLabel* lblRigo05;
    QLineEdit* txtPassword;
    QWidget* effPassword;
    QPushButton* cmdOK;
    QPushButton* cmdEsci;
    QPushButton* btnCambiaPassword;
    QLabel* lblMemory;

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void updateOK();
};

} // namespace varnelo
