#pragma once
// The number rules of the store card, on the texts of its boxes and without widgets:
// exit rules of the integer and amount boxes, gross price, net price, value of the
// stock and the new stock of the stock dialog.
#include <QString>
#include <optional>

namespace varnelo::store {

// Integer boxes: empty or not a number -> "0", otherwise rounded to a whole number.
QString NormalizzaQuantita(const QString& text);
// Amount boxes: empty or not a number -> "0,00", otherwise at most four decimals, at least two.
QString NormalizzaImportoCampo(const QString& text);
// A box's text as a number: nullopt when it is not one (or is infinite).
std::optional<double> numero(const QString& text);

// The boxes the computations read and write, as texts.
struct Prezzi {
    QString prezzo;       // txtPrezzo
    QString percIva;      // txtPercIva
    QString prezzoConIva; // txtPrezzo_con_Iva
    QString costo;        // txtCosto
    QString giacenza;     // txtGiacenza
    QString valore;       // txtValore
};

// Each fills the empty boxes it reads with their defaults, then computes. On a
// conversion error it returns false and leaves the texts as the failure rule says:
// "Calcola" and "Scorpora" reset price, rate and gross price, "Calcola valore" resets
// cost, stock and value.
bool Calcola(Prezzi& p);
bool Scorpora(Prezzi& p);
bool CalcolaValore(Prezzi& p);

// The save refuses a card whose boxes, after the computations, hold a text longer than
// its field of the record: stored cut, "1,23455999999877E15" would read back as a
// number 10^15 times smaller.
bool salvataggioRifiutato(const Prezzi& p);

// The new stock of the stock dialog: stock plus or minus quantity in the general
// number form; nullopt when either is not a number.
std::optional<QString> CalcolaTotale(const QString& giacenza, const QString& quantita, bool aggiunta);

} // namespace varnelo::store
