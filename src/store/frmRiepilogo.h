#pragma once
// The inventory: the store cards of one category (or all of them) with their stock,
// cost and value, sorted, with the total value of the stock; searched and printed
// through the shared list window.
#include "common/searchWindow.h"

namespace varnelo {

// The inventory line of a card: code 30, "  ", brand and model 40, "  Costo: € ",
// cost 12, "  Giacenza: ", stock 12, "  Valore: € ", the value whole.
QString RigaInventario(const QString& codice, const QString& marca, const QString& modello, const QString& costo,
                       const QString& giacenza, const QString& valore);
QString RigaInventario(const char* record);

class TfrmRiepilogo : public SearchWindow {
    Q_OBJECT
public:
    explicit TfrmRiepilogo(QWidget* parent = nullptr);

    static QString tutti();
    void imgGuidaClick(); // "Tutti gli articoli in magazzino."

    QLabel* titTipologia = nullptr;
    QLabel* lblTotale = nullptr;
    QLabel* panInfo = nullptr;

protected:
    void FormShow() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // A control of the result panel at its design place, and how it follows the
    // window beyond the design size.
    enum Aggancio { Largo = 1, Alto = 2, Destra = 4, Basso = 8 };
    struct Posto {
        QWidget* control;
        QRect design;
        int aggancio;
    };
    QWidget* m_pan = nullptr;
    QSize m_panDesign;
    QList<Posto> m_posti;
};

} // namespace varnelo
