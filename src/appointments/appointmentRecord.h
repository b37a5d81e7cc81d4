#pragma once
// TSchedaAppuntamento: one appointment of a yearly book "yyyy.sca", 25 short strings,
// 1,418 bytes. The field table below is the single description of the record: offsets,
// the record size, the card's controls and their maximum lengths all come from it.
// Nothing here touches a widget: the grids, lists and searches read records through it.
#include "common/record.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace varnelo::appointments {

inline constexpr FieldSpec kSchedaAppuntamento[] = {
    {"Giorno", 2, 1},
    {"Mese", 10, 1},
    {"Anno", 4, 1},
    {"Data", 10, 1},
    {"OreApp", 2, 1},
    {"MinutiApp", 2, 1},
    {"Ora", 5, 1},
    {"Avviso", 3, 1},
    {"Paziente", 50, 1},
    {"CodFisc", 16, 1},
    {"Recapito", 50, 1},
    {"Email", 50, 1},
    {"TelCasa", 50, 1},
    {"TelUff", 50, 1},
    {"TelCel", 50, 1},
    {"Fax", 50, 1},
    {"Pagamento", 120, 1},
    {"TipoPrestazione", 50, 1},
    {"Dettagli", 250, 1},
    {"Prodotti", 250, 1},
    {"Costo", 15, 1},
    {"Dentista", 50, 1},
    {"Note", 250, 1},
    {"DaConfermare", 2, 1},
    {"Effettuata", 2, 1},
};

inline constexpr int kRecordSize = 1418;
inline constexpr int kFieldCount = 25;
static_assert(recordSize(kSchedaAppuntamento) == kRecordSize, "TSchedaAppuntamento is 1,418 bytes");
static_assert(sizeof(kSchedaAppuntamento) / sizeof(FieldSpec) == kFieldCount, "TSchedaAppuntamento has 25 fields");

// Field indices in record order, for scans that read fields by position.
enum Campo {
    Giorno, Mese, Anno, Data, OreApp, MinutiApp, Ora, Avviso, Paziente, CodFisc, Recapito, Email, TelCasa,
    TelUff, TelCel, Fax, Pagamento, TipoPrestazione, Dettagli, Prodotti, Costo, Dentista, Note, DaConfermare,
    Effettuata
};

const RecordLayout& appuntamentoLayout();

// The card control that shows a field: the card keeps its own historical names for
// the patient and service block ("Paziente" -> "txtConducente", "Email" -> "txtVeicolo");
// "Anno", "Data" and "Ora" are the labels lblAnno, lblData and lblOra; "DaConfermare"
// and "Effettuata" the check boxes chkDaConfermare and chkEffettuata.
QString controlName(int campo);
QString controlName(const QString& field);

// The book of a year: program folder + trimmed year + ".sca".
QString archivePath(const QString& year);
// The book of today's year.
QString currentYearArchivePath();

// A year book as one reader takes it: whether reading it creates it when missing
// (as every window does with the book it owns) or only looks into it when it is there.
struct YearBook {
    QString path;
    bool createMissing = true;
};
// The books the reminder and the imminent list read, in time order: today's year's
// book, created empty when missing, then next year's book when it exists, never
// created by the read. An appointment early in January comes into notice in the last
// days of December, while its own year's book is not yet the current one.
QList<YearBook> imminentBooks(const QDate& today);

// "Gennaio" ... "Dicembre", the items of the month box.
const QStringList& monthNames();
// 1..12 for a month name in any letter case (A-Z folded), trimmed; 0 for anything else.
int monthNumber(const QString& month);

// True when the text is a real calendar date "dd/mm/yyyy" (leap years counted).
bool DataValida(const QString& text);
// The stored date: trimmed day + "/" + two-digit month + "/" + trimmed year.
QString buildData(const QString& giorno, int month, const QString& anno);

// The stored yes/no text ("Sì" / "No") and its reading: true for "Sì", false for
// "No", nothing for any other text (a loader then leaves its box as it is).
QString siNo(bool value);
std::optional<bool> readSiNo(const QString& text);

// The notice rule of the reminder and the imminent list: the appointment's notice has
// begun and its day has not passed (date - days <= today <= date, whole days).
// Nothing when the date or the notice days cannot be converted: the caller skips
// the record and goes on.
std::optional<bool> isImminent(const QString& data, const QString& avviso, const QDate& today);
std::optional<bool> isImminent(const Record& scheda, const QDate& today);

} // namespace varnelo::appointments
