#pragma once
// The "Calcola" computation of a document: the thirty line amounts and the five
// totals, as a plain function from the texts of the window's boxes to the texts it
// writes back. The window reads its controls into the input, runs this and writes
// the result; nothing here touches a widget.
//
// Precision: numbers read from text and the intermediate results of one formula are
// extended (long double, 64-bit significand); every value kept from one formula to
// the next is a double. Texts go through the number rules of common/numbers.h.
#include "documents/documentRecord.h"

#include <QList>
#include <QString>

#include <array>
#include <utility>

namespace varnelo::documents {

// The texts of one item line that the computation reads or writes.
struct RigaCalcolo {
    QString quant;
    QString prezzo;
    QString sconto;
    QString importo;
    bool esente = false;
};

struct InputCalcolo {
    std::array<RigaCalcolo, kRighe> righe;
    QString percIva;
};

struct Calcolo {
    // Where a run stopped. The computation is guarded as one block: the first text
    // that is not a number, or an overflow, ends it; what was written before stays
    // and the five totals become "0,00".
    enum Fase { Completo, Riga, Somma, Totali };
    Fase fase = Completo;
    int riga = 0; // the failing line 1..30 (Riga), 0 otherwise

    // The texts after the run: the input where nothing was written.
    std::array<RigaCalcolo, kRighe> righe;
    QString percIva;
    QString totImponibile, totImposta, totIva, totEsente, totFattura;
    // Every control written, with its final text, in the order first written:
    // defaults into empty boxes, line amounts, the VAT rate, the totals.
    QList<std::pair<QString, QString>> scritture;

    bool riuscito() const { return fase == Completo; }
};

// The VAT rate a run computes with: a blank rate is "0", and the run writes it into
// its box.
QString aliquotaCalcolata(const QString& percIva);

// cmdCalcolaClick's work: line step for lines 1 to 30, summing step, totals step.
Calcolo calcolaTotali(const InputCalcolo& input);

// The same over the window's controls seen as data (txtQuantNN, txtPrezzoNN,
// txtPercScontoNN, txtImportoNN, chkEsNN, txtPercIva); applicaCalcolo writes the
// run's texts back into the view.
InputCalcolo inputDaVista(const DocumentView& view);
void applicaCalcolo(const Calcolo& calcolo, DocumentView& view);

// Save refuses a document whose totals could not be computed, or whose line amount
// or total text would not fit its field of the record (it would be stored cut).
bool salvataggioRifiutato(const Calcolo& calcolo);

} // namespace varnelo::documents
