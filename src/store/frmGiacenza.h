#pragma once
// The stock dialog behind the store card's "+" and "-": the current stock, a quantity
// to add or subtract and the new stock, written into the card on "Applica e chiudi".
#include "platform/form.h"

class QLineEdit;

namespace varnelo {

class TfrmGiacenza : public Form {
    Q_OBJECT
public:
    explicit TfrmGiacenza(QWidget* parent = nullptr);

    // Captions of lblAggiunta: the dialog's mode lives only there.
    static QString aggiungere();
    static QString sottrarre();

    void btnTotaleClick();
    void btnAggiornaClick();
    void btnChiudiClick();
    void txtGiacenzaExit();
    void txtAggiuntaExit();

    QLineEdit* txtGiacenza = nullptr;
    QLabel* lblAggiunta = nullptr;
    QLineEdit* txtAggiunta = nullptr;
    QPushButton* btnTotale = nullptr;
    QLineEdit* txtTotale = nullptr;
    QPushButton* btnAggiorna = nullptr;
    QPushButton* btnChiudi = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace varnelo
