#pragma once
// Checks an IBAN that the caller puts into the field.
#include "platform/form.h"

#include <QLineEdit>

namespace varnelo {

class TfrmIban : public Form {
    Q_OBJECT
public:
    explicit TfrmIban(QWidget* parent = nullptr);

    QLabel* imgLogo;
    QLabel* lblTitolo;
    QLineEdit* txtIban;
    QPushButton* btnControlla;
    QPushButton* btnChiudi;

    void FormCreate();
    void FormShow() override;
    void txtIbanTyping();
    // True when the key was handled here.
    bool txtIbanKeyDown(QKeyEvent* e);
    void btnControllaClick();
    void btnChiudiClick();
};

} // namespace varnelo
