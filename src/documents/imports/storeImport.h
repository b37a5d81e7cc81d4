#pragma once
// The rules of the article import from the store into a document line, kept apart
// from the dialog so they can be checked on texts alone: the list line of a store
// card, whether a card read again is still the one listed, the leave rule of the
// quantity box and the stock taken from a card with the value it is left with.
#include <QByteArray>
#include <QString>

namespace varnelo::documents {

// Codice in 30 columns + "  " + Descrizione in 45 + "  Prezzo: " + Prezzo in 15
// + "  Giacenza: " + Giacenza trimmed. Every value is trimmed first.
QString RigaArticoloMagazzino(const QString& codice, const QString& descrizione, const QString& prezzo,
                              const QString& giacenza);
// The same line from the bytes of a store card (the first bytesArticoloMagazzino()).
QString RigaArticoloMagazzino(const char* record);
// How much of a card the criteria and the line need: every field up to the end of Note.
int bytesArticoloMagazzino();

// Leave rule of the quantity to take: blank stays as it is, a number becomes its
// number text rounded to four decimals (2,50 -> 2,5), anything else "0".
QString QuantitaDaScaricare(const QString& text);

// The stock taken from a card, from the texts of its stock and cost and the
// quantity typed.
struct Scarico {
    enum Esito {
        Fatto,      // giacenza and valore hold the texts to store
        NonNumero,  // the quantity or the stock is no number: nothing is written
        Eccede,     // the quantity is above the stock: nothing is written
        Modificata, // the card no longer gives the line it was chosen by: nothing is written
    };
    Esito esito = NonNumero;
    QString quantita; // the quantity taken off, plain number text
    QString giacenza; // stock less quantity, plain number text
    QString valore;   // cost x new stock to the cent, amount form; "0,00" when the cost is no number
};
Scarico ScaricaGiacenza(const QString& giacenza, const QString& costo, const QString& quantita);
// The same from the card as the archive holds it now: Modificata when it holds none
// there (an empty or short record). Whether it is still the card the user chose by its
// list line is the list's own question (listedAs in common/searchWindow.h).
Scarico ScaricaScheda(const QByteArray& scheda, const QString& quantita);

} // namespace varnelo::documents
