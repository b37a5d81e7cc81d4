#pragma once
// The full dental chart: the 32 tooth notes of the card on screen in wide fields,
// applied back to the card together or discarded.
#include "platform/form.h"

#include <QList>
#include <QPointer>

class QLineEdit;

namespace varnelo {

class TfrmDentale : public Form {
    Q_OBJECT
public:
    explicit TfrmDentale(QWidget* parent = nullptr);

    // Field NN (1..32) holds the note of the card's tooth index NN.
    QLineEdit* txtDente(int index) const { return m_denti.value(index - 1); }

    QLabel* imgLogo = nullptr;
    QLabel* infTitolo = nullptr;
    QLabel* lblPaziente = nullptr;
    QPushButton* btnChiudi = nullptr;
    QPushButton* btnAnnulla = nullptr;

    // The card's 32 tooth fields, by index, that "Applica e chiudi" writes into.
    QList<QPointer<QWidget>> campiScheda;

    void btnChiudiClick();
    void btnAnnullaClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QList<QLineEdit*> m_denti;
};

} // namespace varnelo
