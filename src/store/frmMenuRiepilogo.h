#pragma once
// The store and inventory menu, between the main menu and the store card window:
// opens the card archive or the inventory of the category typed here.
#include "platform/form.h"

class QLineEdit;

namespace varnelo {

class TfrmMenuRiepilogo : public Form {
    Q_OBJECT
public:
    explicit TfrmMenuRiepilogo(QWidget* parent = nullptr);

    void btnVisualizzaMouseDown();
    void btnVisualizzaClick();
    void btnMagazzinoClick();
    void imgEsciClick();
    void imgGuidaClick();

    QLineEdit* txtTipologia;
    QLabel* lblMemory;
    QLabel* lblAttendere;
    PictureButton* imgEsci;

protected:
    void FormShow() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* m_container = nullptr;
};

} // namespace varnelo
