#pragma once
// TSchedaMagazzino: one card of "Magazzino.pro", 32 short strings, 4,874 bytes.
// The quote and invoice windows read this archive too and rewrite the stock and the
// value of one card in place, so the layout and the text forms of Giacenza, Costo
// and Valore are fixed: the table below is their single description.
#include "common/record.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace varnelo::store {

inline constexpr FieldSpec kSchedaMagazzino[] = {
    {"Codice", 30, 1},
    {"Tipologia", 250, 1},
    {"Marca", 250, 1},
    {"Modello", 250, 1},
    {"Accessori", 250, 1},
    {"Descrizione", 250, 1},
    {"Fornitore", 250, 1},
    {"Recapiti", 50, 1},
    {"Data", 50, 1},
    {"Costo", 15, 1},
    {"Valore", 15, 1},
    {"Documento", 250, 1},
    {"Ordine", 250, 1},
    {"Prezzo", 15, 1},
    {"PercIva", 2, 1},
    {"Prezzo_con_Iva", 15, 1},
    {"Collocazione", 250, 1},
    {"Giacenza", 15, 1},
    {"Sottoscorta", 15, 1},
    // further information, edited in their own dialog
    {"Altezza", 30, 1},
    {"Larghezza", 30, 1},
    {"Lunghezza", 30, 1},
    {"Scadenza", 30, 1},
    {"Note", 250, 1},
    // attachments and the card's folder (hidden labels of the window)
    {"File", 250, 3},
    {"Desc", 250, 3},
    {"Cartella", 250, 1},
    {"CartellaDesc", 250, 1},
};

inline constexpr int kRecordSize = 4874;
inline constexpr int kFieldCount = 32;
static_assert(recordSize(kSchedaMagazzino) == kRecordSize, "TSchedaMagazzino is 4,874 bytes");

const RecordLayout& schedaLayout();

// The archive: program folder + "Magazzino.pro".
QString archivePath();

// The control of the card window that shows a field: "txt" + field for the entry
// boxes, the hidden labels memConsumo..memOnde for the further information, "lbl" +
// field for the attachments and the folder.
QString controlName(const QString& field);

// The 32 trimmed fields of a record, in record order.
QStringList decodeArticolo(const Record& record);
// Puts the 32 values on the card's controls (record order); the caller sets the position.
void CaricaArticolo(const QList<QWidget*>& controls, const QStringList& values);
// Builds a record from the card's controls (record order): each text trimmed and cut.
void RaccogliArticolo(const QList<QWidget*>& controls, Record& record);

// The stock and value fields, as the quote and invoice windows read and rewrite them.
QString Giacenza(const Record& r);
QString Costo(const Record& r);
QString Valore(const Record& r);
void setGiacenza(Record& r, const QString& text);
void setValore(Record& r, const QString& text);

// Taking `quantity` units from a card: the record with Giacenza = old stock less the
// quantity (plain number text, fractions kept, cut to 15 characters) and Valore =
// Costo x new stock rounded to cents (an empty cost counts as "0,00"); every other
// field as read. Nothing (no record) when the stock or the cost is not a number or
// the quantity is above the stock.
std::optional<Record> prelevaGiacenza(const Record& card, double quantity);

} // namespace varnelo::store
