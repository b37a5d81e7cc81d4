#pragma once
// The yearly prescription archive ("yyyy.med") and the commands' work on it, without
// the window: writing a card in place or at the end, and choosing and reading the
// record a browsing command shows. Every function opens the archive, does its work
// and closes it again; an archive that exists but cannot be opened is reported,
// never recreated.
#include "prescriptions/prescriptionRecord.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace varnelo::prescriptions {

namespace messages {
inline constexpr char kAccessoArchivio[] =
    "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
    "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del programma.";
inline constexpr char kArchivioVuoto[] = "L'archivio non contiene nessuna scheda.";
inline constexpr char kInserita[] = "La scheda corrente è stata inserita in archivio.";
inline constexpr char kModificheSalvate[] = "Le modifiche apportate alla scheda corrente sono state salvate in archivio.";
inline constexpr char kMancaPaziente[] = "Attenzione: per salvare la scheda è necessario indicare il nome del Paziente.";
inline constexpr char kMancaData[] = "Attenzione: per salvare la scheda è necessario indicare la data della prescrizione.";
inline constexpr char kDataNonEsiste[] =
    "Attenzione: la data indicata non esiste.\n\r\n\r"
    "Per poter salvare la scheda è necessario indicare una data valida nel formato gg/mm/anno.";
inline constexpr char kMancaPrescrizione[] = "Attenzione: per salvare la scheda è necessario indicare la prima prescrizione.";
inline constexpr char kDuplicaNuova[] =
    "Attenzione: la duplicazione di una scheda può avvenire soltanto dopo che questa è stata inserita in archivio.";
inline constexpr char kDuplicata[] =
    "E' ora possibile apportare le proprie modifiche alla scheda corrente.\n\r\n\r"
    "Al termine premere Salva per inserire la scheda in archivio.";
} // namespace messages

// The archive path of a year: the program folder, the year and ".med".
QString archivioAnno(const QString& year);

// A record number as the prescription commands read a position: the trimmed text, at
// most ten digits and no sign, within the 32-bit range. nullopt otherwise.
std::optional<qint64> numero(const QString& text);

// Opens the archive (creating it empty when missing) and closes it again; false
// when it can be neither opened nor created.
bool tocca(const QString& path);

struct Salvataggio {
    bool ok = false;
    bool appended = false;
    bool modificataAltrove = false; // refused: another workstation wrote the record since it was loaded
    qint64 position = 0;
};

// Writes the record at `posizione` (trimmed text) or, when it is empty, after the
// last one. A position that is not a number from 1 to the record count + 1 is
// refused before anything is written; ok only once the whole record reached the file.
// `caricata` is the record the window loaded from that position: the record is
// written over only while the file still holds it (saveArchiveRecord).
Salvataggio scrivi(const QString& path, const QString& posizione, const QByteArray& caricata, const Record& record);

enum class Comando { Primo, Ultimo, Avanti, Indietro };

struct Scorrimento {
    enum Esito {
        Carica, // show `values` as record `position`
        Vuoto,  // the archive holds no record
        Niente, // nothing happens (past the last, before the first)
        Errore, // the access error, nothing loaded
    };
    Esito esito = Niente;
    QStringList values;
    QByteArray bytes; // the record as read (Carica)
    qint64 position = 0;
    // What lblPosizione becomes besides a load: Next from a new card sets "0",
    // Next on an empty archive empties it.
    std::optional<QString> posizione;
};

// The whole browsing command: opens the archive, chooses, reads and decodes, closes.
Scorrimento scorri(const QString& path, Comando comando, const QString& posizione);

// Record n decoded whole; nullopt when the archive cannot be opened or n is no record.
std::optional<QStringList> leggi(const QString& path, qint64 n);

} // namespace varnelo::prescriptions
