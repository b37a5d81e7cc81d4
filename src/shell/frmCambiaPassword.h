#pragma once
// The password change window, reached from the login window and leading back to it.
#include "platform/form.h"

class QLineEdit;
class QKeyEvent;

namespace varnelo {

class TfrmCambiaPassword : public Form {
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget* parent = nullptr);

    void txtPasswordOldEnter();
    void txtPasswordNewEnter();
    void txtConfermaEnter();
    void txtPasswordOldExit();
    void txtPasswordNewExit();
    void txtConfermaExit();
    void txtPasswordOldChange();
    void txtPasswordNewChange();
    void txtConfermaChange();
    void txtPasswordOldKeyUp();
    void txtPasswordNewKeyUp();
    void txtConfermaKeyUp();
    // Enter moves the focus around the three fields and never confirms the change;
    // true when the key was taken.
    bool txtPasswordOldKeyDown(QKeyEvent* e);
    bool txtPasswordNewKeyDown(QKeyEvent* e);
    bool txtConfermaKeyDown(QKeyEvent* e);
    void cmdOKClick();
    void cmdEsciClick();

    QLabel* imgLogo;
    QLabel* lblPasswordOld;
    QLabel* lblPasswordNew;
    QLabel* lblConferma;
    QLineEdit* txtPasswordOld;
    QLineEdit* txtPasswordNew;
    QLineEdit* txtConferma;
    QWidget* effPasswordOld;
    QWidget* effPasswordNew;
    QWidget* effConferma;
    QPushButton* cmdEsci;
    QPushButton* cmdOK;
    QLabel* lblMemory;

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void updateOK();
    void changeFailed();
};

} // namespace varnelo
