#pragma once
// Checks the check character of a fiscal code that the caller puts into the field.
#include "platform/form.h"

#include <QLineEdit>

namespace varnelo {

class TfrmCodFisc : public Form {
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget* parent = nullptr);

    QLabel* imgLogo;
    QLabel* lblTitolo;
    QLineEdit* txtCodFisc;
    QPushButton* btnControlla;
    QPushButton* btnChiudi;

    void FormCreate();
    void FormShow() override;
    void txtCodFiscTyping();
    // True when the key was handled here.
    bool txtCodFiscKeyDown(QKeyEvent* e);
    void btnControllaClick();
    void btnChiudiClick();
};

} // namespace varnelo
