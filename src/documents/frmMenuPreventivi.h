#pragma once
// The quote year menu: opens the quote archive of a year.
#include "platform/form.h"

class QLineEdit;

namespace varnelo {

class TfrmMenuPreventivi : public Form {
    Q_OBJECT
public:
    explicit TfrmMenuPreventivi(QWidget* parent = nullptr);

    void imgEsciClick();

    QLineEdit* txtAnnoPreventivi;
    QLabel* lblMemory; // where the menu leads when it closes
    PictureButton* imgEsci;

protected:
    void FormShow() override;
    void FormClose() override;
};

} // namespace varnelo
