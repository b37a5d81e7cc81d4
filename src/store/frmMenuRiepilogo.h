#pragma once
// The store and inventory menu, between the main menu and the store card window.
#include "platform/form.h"

class QLineEdit;

namespace varnelo {

class TfrmMenuRiepilogo : public Form {
    Q_OBJECT
public:
    explicit TfrmMenuRiepilogo(QWidget* parent = nullptr);

    void imgEsciClick();

    QLineEdit* txtTipologia;
    QLabel* lblMemory;
    PictureButton* imgEsci;

protected:
    void FormShow() override;
    void FormClose() override;
};

} // namespace varnelo
