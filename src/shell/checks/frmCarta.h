#pragma once
// Checks a payment-card number that the caller puts into the field and names the
// kind of card from its leading digits.
#include "platform/form.h"

#include <QLineEdit>

namespace varnelo {

class TfrmCarta : public Form {
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget* parent = nullptr);

    QLabel* imgLogo;
    QLabel* lblTitolo;
    QLineEdit* txtNumero;
    QPushButton* btnControlla;
    QPushButton* btnChiudi;

    void FormCreate();
    void FormShow() override;
    void txtNumeroTyping();
    // True when the key was handled here; the digit filter of the field discards
    // every key but digits, Backspace, Delete, Left and Right.
    bool txtNumeroKeyDown(QKeyEvent* e);
    void btnControllaClick();
    void btnChiudiClick();
};

} // namespace varnelo
