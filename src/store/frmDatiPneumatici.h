#pragma once
// The further-information dialog of the store card: four short free texts (height,
// width, length, expiry) kept in the card's hidden labels memConsumo..memOnde.
#include "platform/form.h"

class QLineEdit;

namespace varnelo {

class TfrmDatiPneumatici : public Form {
    Q_OBJECT
public:
    explicit TfrmDatiPneumatici(QWidget* parent = nullptr);

    void btnApplicaClick();
    void btnAnnullaClick();

    QLineEdit* txtConsumo = nullptr;
    QLineEdit* txtAderenza = nullptr;
    QLineEdit* txtRumore = nullptr;
    QLineEdit* txtOnde = nullptr;
    QPushButton* btnApplica = nullptr;
    QPushButton* btnAnnulla = nullptr;

    static constexpr int kLunghezza = 30;

protected:
    void FormShow() override;
    void showEvent(QShowEvent* e) override;
};

} // namespace varnelo
