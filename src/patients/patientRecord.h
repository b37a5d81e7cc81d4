#pragma once
// TSchedaPaziente: one patient card of "Pazienti.pro", 538 short strings, 46,020 bytes.
// The field table below is the single description of the record: offsets, the record
// size, the controls of the card window and their maximum lengths all come from it.
#include "common/record.h"

#include <QList>
#include <QString>

class QWidget;

namespace varnelo::patients {

// Numbered families are stored column by column (all start dates, then all end
// dates...), so each column is one row of the table.
inline constexpr FieldSpec kSchedaPaziente[] = {
    // personal data
    {"Cognome", 50, 1},
    {"Nome", 50, 1},
    {"CodFisc", 16, 1},
    {"Sesso", 1, 1},
    {"DataNasc", 10, 1},
    {"ComuneNasc", 50, 1},
    {"ProvNasc", 2, 1},
    {"Iva", 11, 1},
    {"Indirizzo", 50, 1},
    {"Cap", 5, 1},
    {"ComuneRes", 50, 1},
    {"ProvRes", 2, 1},
    {"TelCasa", 30, 1},
    {"TelUff", 30, 1},
    {"TelCel", 30, 1},
    {"Fax", 30, 1},
    {"Recapito", 30, 1},
    {"Email", 50, 1},
    {"Orari", 250, 1},
    {"Iban", 27, 1},
    {"Intestatario", 50, 1},
    {"Professione", 50, 1},
    {"Carta", 50, 1},
    {"ScadeCarta", 30, 1},
    {"Pagamento", 120, 1},
    {"Medico", 50, 1},
    {"Tessera", 50, 1},
    {"Note", 250, 1},
    {"Privacy", 50, 1},
    // therapies
    {"InizioTerap", 10, 18},
    {"FineTerap", 10, 18},
    {"Terapia", 250, 18},
    {"Costo", 12, 18},
    // treatments
    {"DataPrest", 10, 96},
    {"OraPrest", 5, 96},
    {"TipoPrest", 250, 96},
    {"ImpPrest", 12, 96},
    // teeth, by tooth index (see toothNumber)
    {"Dente", 250, 32},
    // medical history
    {"Peso", 20, 1},
    {"Altezza", 20, 1},
    {"Gruppo", 20, 1},
    {"Asl", 30, 1},
    {"Disfunzioni", 250, 1},
    {"Protesi", 250, 1},
    {"Handicap", 250, 1},
    {"Interventi", 250, 1},
    {"Vaccinazioni", 250, 1},
    {"Malattie", 250, 1},
    {"Patologie", 250, 1},
    {"Terapie", 250, 1},
    {"Farmaci", 250, 1},
    {"Allergie", 250, 1},
    {"Raccomandazioni", 250, 1},
    // attachments (hidden labels of the window)
    {"File", 250, 3},
    {"Desc", 250, 3},
};

constexpr int fieldCount(const auto& table)
{
    int n = 0;
    for (const auto& f : table)
        n += f.count;
    return n;
}

inline constexpr int kRecordSize = 46020;
inline constexpr int kFieldCount = 538;
static_assert(recordSize(kSchedaPaziente) == kRecordSize, "TSchedaPaziente is 46,020 bytes");
static_assert(fieldCount(kSchedaPaziente) == kFieldCount, "TSchedaPaziente has 538 fields");

inline constexpr int kTherapies = 18;
inline constexpr int kTreatments = 96;
inline constexpr int kTreatmentsPerPage = 16;
inline constexpr int kTeeth = 32;

const RecordLayout& schedaLayout();

// The archive: program folder + "Pazienti.pro".
QString archivePath();

// Tooth index 1..32 <-> FDI tooth number: 18..11, 21..28, 38..31, 41..48.
int toothNumber(int index);
int toothIndex(int fdi); // 0 when fdi is not a permanent tooth

// The control that shows a field: "txt" + field name, "lbl" for the attachment fields.
QString controlName(const QString& field);
bool isAmountField(const QString& field); // Costo01..18, ImpPrest01..96

// Text of a card control (edit box, province box or hidden label), and setting it as
// the program does. Program text is shown whole even beyond the field's capacity;
// the capacity limits what the user types or pastes. A box's text goes in through
// field::putText, between the widening and the narrowing of its limit: the setter of
// every record's box of the card windows (loads, New, pickers, imports, the document
// window's copy-back).
QString controlText(const QWidget* control);
void setControlText(QWidget* control, const QString& text);
// Limits typing and pasting into an edit box or province box to `capacity` characters;
// a longer program text may be shortened by the user but never lengthened.
void setCapacity(QWidget* control, int capacity);
int capacityOf(const QWidget* control); // -1 when no limit was set

// The two copies between the card's 538 controls (in record order) and a record.
// RaccogliPaziente trims, converts to Windows-1252 and cuts each text to its field.
void RaccogliPaziente(const QList<QWidget*>& controls, Record& record);
// Decodes the whole record first, so a damaged record never leaves the card half set.
QStringList decodePaziente(const Record& record);
void CaricaPaziente(const QList<QWidget*>& controls, const QStringList& values);

} // namespace varnelo::patients
