#pragma once
// The proforma-invoice year menu: opens the invoice archive or the turnover chart of a year.
#include "platform/form.h"

class QLineEdit;

namespace varnelo {

class TfrmMenuFatture : public Form {
    Q_OBJECT
public:
    explicit TfrmMenuFatture(QWidget* parent = nullptr);

    void imgEsciClick();

    QLineEdit* txtAnnoFatture;
    QLabel* lblMemory; // where the menu leads when it closes
    PictureButton* imgEsci;

protected:
    void FormShow() override;
    void FormClose() override;
};

} // namespace varnelo
