#pragma once
// Checks the check digit of a VAT number that the caller puts into the field and
// names the VAT office that issued it.
#include "platform/form.h"

#include <QLineEdit>

namespace varnelo {

class TfrmPartitaIva : public Form {
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget* parent = nullptr);

    QLabel* imgLogo;
    QLabel* lblTitolo;
    QLineEdit* txtPartitaIva;
    QPushButton* btnControlla;
    QPushButton* btnChiudi;

    void FormCreate();
    void FormShow() override;
    // True when the key was handled here; the digit filter of the field discards
    // every key but digits, Backspace, Delete, Left and Right.
    bool txtPartitaIvaKeyDown(QKeyEvent* e);
    void btnControllaClick();
    void btnChiudiClick();
};

} // namespace varnelo
