#pragma once
// The prescription year menu: opens the prescription archive of a year.
#include "platform/form.h"

class QLineEdit;

namespace varnelo {

class TfrmMenuPrescrizioni : public Form {
    Q_OBJECT
public:
    explicit TfrmMenuPrescrizioni(QWidget* parent = nullptr);

    void imgEsciClick();

    QLineEdit* txtAnnoPreventivi;
    QLabel* lblMemory; // where the menu leads when it closes
    PictureButton* imgEsci;

protected:
    void FormShow() override;
    void FormClose() override;
};

} // namespace varnelo
